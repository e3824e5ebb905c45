/*
 * Each scheduled action waits in its own coroutine on a shared runner component, and the returned
 * handle can call it off until the delay ends.
 */
#include "foundation/async/motra_scheduler.h"

#include "platform/base/log.h"
#include "platform/base/type_name.h"

namespace tresk {
namespace {

struct Cancel final : RefCounted, IDisposable {
  void Dispose() override { WasCancelled = true; }

  bool WasCancelled = false;
};

struct EmptyRunner final : Component {};

Routine RunAfter(float delaySeconds, Action<> action, Ref<Cancel> cancel) {
  co_await Delay(delaySeconds);
  // Disposing does not end the wait; the flag is read only here, so disposing after this point has
  // no effect.
  if (!cancel->WasCancelled) action();
}

}  // namespace

Ref<IDisposable> MotraScheduler::Schedule(TimeSpan delay, Action<> action) {
  const auto cancel = MakeRef<Cancel>();
  const auto seconds = static_cast<float>(delay.TotalSeconds());
  CoroutineRunner().StartRoutine(RunAfter(seconds, std::move(action), cancel));
  return cancel;
}

Component& MotraScheduler::CoroutineRunner() {
  if (!_coroutineRunner) _coroutineRunner = this;
  Component& runner = *_coroutineRunner;
  // A disabled runner is replaced for good: later calls reuse the new node's component, even if
  // this one is enabled again.
  if (runner.IsActiveAndEnabled()) return runner;

  LogWarning("[MotraScheduler] creating new game object because {0} is not enabled",
             Format("{0} ({1})", runner.GetNode().Name(), ShortTypeName(typeid(runner))));
  const Node node = Node::Create("Coroutine Runner (MotraScheduler)");
  node.KeepAcrossScenes();
  _coroutineRunner = node.Add<EmptyRunner>();
  return *_coroutineRunner;
}

}  // namespace tresk
