/*
 * Builds the three cancellable waits on one helper, which polls a predicate through the timer
 * until it gives the wanted answer or the token is cancelled. The timer's own promise resolves in
 * both cases; the continuation then turns a cancellation into a rejection.
 */
#include "ui/time/promise_timer_extensions.h"

namespace tresk::ui {
namespace {

Promise<> WaitForAnswer(IPromiseTimer& pt, IPromiseTimer::Predicate cond, bool answer,
                        PromiseCancellationToken token) {
  // The lambda holds the result of `KeepAlive` for as long as the timer holds the lambda. The
  // condition is called before the token is checked, so it still runs in the step that notices a
  // cancellation.
  const auto ended = [cond, answer, token, alive = cond.GetOwner().KeepAlive()](TimeData time) {
    return cond.CallEvenIfDestroyed(time) == answer || token.IsCancellationRequested();
  };
  return pt.WaitUntil(kNoOwner, ended).Then(kNoOwner, [token] {
    // A token cancelled after the condition was met, but before this runs, still rejects the
    // promise.
    token.ThrowIfCancellationRequested();
  });
}

}  // namespace

Promise<> PromiseTimerExtensions::WaitFor(IPromiseTimer& pt, float time,
                                          PromiseCancellationToken token) {
  const auto elapsed = [time](TimeData data) { return data.elapsedTime >= time; };
  return WaitForAnswer(pt, {kNoOwner, elapsed}, true, std::move(token));
}

Promise<> PromiseTimerExtensions::WaitUntil(IPromiseTimer& pt, IPromiseTimer::Predicate cond,
                                            PromiseCancellationToken token) {
  return WaitForAnswer(pt, std::move(cond), true, std::move(token));
}

Promise<> PromiseTimerExtensions::WaitWhile(IPromiseTimer& pt, IPromiseTimer::Predicate cond,
                                            PromiseCancellationToken token) {
  return WaitForAnswer(pt, std::move(cond), false, std::move(token));
}

}  // namespace tresk::ui
