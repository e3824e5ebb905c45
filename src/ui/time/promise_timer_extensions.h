#pragma once

#include "foundation/async/promise_cancellation_token.h"
#include "foundation/async/promise_timer.h"

namespace tresk::ui {

/// The promise timer's waits with a token: a cancelled one is rejected with `CancelledError` at the
/// timer's next step.
struct PromiseTimerExtensions {
  static Promise<> WaitFor(IPromiseTimer& pt, float time, PromiseCancellationToken token);
  static Promise<> WaitUntil(IPromiseTimer& pt, IPromiseTimer::Predicate cond,
                             PromiseCancellationToken token);
  static Promise<> WaitWhile(IPromiseTimer& pt, IPromiseTimer::Predicate cond,
                             PromiseCancellationToken token);
};

}  // namespace tresk::ui
