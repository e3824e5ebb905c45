/*
 * Carries the end of a wait into a promise, through a helper routine on the given component, and
 * the end of a promise into a routine.
 */
#include "foundation/async/promise_coroutine.h"

#include "platform/base/log.h"

namespace tresk {
namespace {

// Both parameters are taken by value, so the routine's frame owns them while it is suspended.
template <class Wait>
Routine ToPromiseHelper(Wait wait, Action<> end) {
  co_await wait;
  end();
}

template <class Wait>
Promise<> RunAsPromise(Wait wait, const Handle<Component>& runner) {
  return Promise<>([&](Action<> resolve, const Action<ErrorPtr>&) {
    runner->StartRoutine(ToPromiseHelper(std::move(wait), std::move(resolve)));
  });
}

}  // namespace

Promise<> PromiseCoroutine::ToPromise(Routine wait, Handle<Component> runner) {
  return RunAsPromise(std::move(wait), runner);
}

Promise<> PromiseCoroutine::ToPromise(RoutineHandle wait, Handle<Component> runner) {
  return RunAsPromise(std::move(wait), runner);
}

Promise<> PromiseCoroutine::ToPromise(Task<> wait, Handle<Component> runner) {
  return RunAsPromise(std::move(wait), runner);
}

Routine PromiseCoroutine::ToCoroutine(Promise<> promise) {
  // Catch handles the rejection, so the routine goes on to its last frame.
  co_await promise.Catch(&LogException);
  co_await NextFrame();
}

}  // namespace tresk
