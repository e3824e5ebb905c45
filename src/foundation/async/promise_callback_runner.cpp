/*
 * Holds the default runner for blocks chained on promises, and the two kinds of runner: one calls
 * a block on the spot, the other queues it until Tick.
 */
#include "foundation/async/promise_callback_runner.h"

#include "platform/base/static.h"

namespace tresk {
namespace {

const Static<Ref<PromiseCallbackRunner>> defaultRunner([]() -> Ref<PromiseCallbackRunner> {
  return MakeRef<SyncPromiseCallbackRunner>();
});

}  // namespace

Ref<PromiseCallbackRunner> PromiseCallbackRunner::DefaultRunner() { return *defaultRunner; }

void PromiseCallbackRunner::SetDefaultRunner(Ref<PromiseCallbackRunner> runner) {
  if (!runner) runner = MakeRef<SyncPromiseCallbackRunner>();
  *defaultRunner = std::move(runner);
}

Ref<detail::BlockRunner> PromiseCallbackRunner::ForNewPromise(
    const Ref<PromiseCallbackRunner>& given) {
  const Ref<PromiseCallbackRunner>& runner = given ? given : *defaultRunner;
  // This goes by type, so any synchronous runner, given or default, is stored as null.
  if (runner.Is<SyncPromiseCallbackRunner>()) return nullptr;
  return runner;
}

void SyncPromiseCallbackRunner::Run(Action<> action) { action(); }

void AsyncPromiseCallbackRunner::Run(Action<> action) {
  if (action) actions.push(std::move(action));
}

void AsyncPromiseCallbackRunner::Tick() {
  while (!actions.empty()) {
    // Taken off the queue before the call, so an action that throws is not run again by the next
    // tick.
    const Action<> action = std::move(actions.front());
    actions.pop();
    action();
  }
}

}  // namespace tresk
