/*
 * Queues actions under a lock and runs them in order from the update.
 */
#include "foundation/async/thread_dispatcher.h"

#include "platform/base/log.h"

namespace tresk {

Promise<> ThreadDispatcher::RunOnMainThread(Action<> action) {
  const std::scoped_lock lock(mutex_);
  backlog_.push_back({{}, std::move(action)});
  queued_ = true;
  return backlog_.back().source.Promise();
}

void ThreadDispatcher::Update() {
  if (!queued_) return;
  {
    // Only the swap is locked, so a running action can queue another without deadlock.
    const std::scoped_lock lock(mutex_);
    backlog_.swap(actions_);
    queued_ = false;
  }
  for (const Entry& entry : actions_) {
    if (RunGuarded(entry.action)) entry.source.Fulfill();
  }
  actions_.clear();
}

}  // namespace tresk
