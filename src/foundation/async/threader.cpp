/*
 * Keeps one shared queue that any thread fills and an update empties.
 */
#include "foundation/async/threader.h"

#include <mutex>
#include <vector>

#include "platform/base/static.h"

namespace tresk {
namespace {

struct RunQueue {
  std::vector<Action<>> Take() {
    const std::scoped_lock lock(mutex);
    return std::exchange(actions, {});
  }

  std::mutex mutex;
  std::vector<Action<>> actions;
};

const Static<RunQueue> runQueue;

}  // namespace

void Threader::RunOnUIThread(Action<> action) {
  const std::scoped_lock lock(runQueue->mutex);
  runQueue->actions.push_back(std::move(action));
}

void Threader::Update() {
  // `Take` has released the lock before the first action runs, so an action may queue another,
  // which waits for a later `Take`.
  for (const Action<>& action : runQueue->Take()) action();
}

}  // namespace tresk
