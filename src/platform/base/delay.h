#pragma once

#include "platform/base/action.h"
#include "platform/base/cancellation.h"
#include "platform/base/task.h"
#include "platform/base/time_span.h"

// Waits on the frame clock. Each ends at the start of a later frame, never in the present one, or
// is cancelled as soon as its token is.
namespace tresk {

/// Waits for game time, which the time scale slows or pauses.
Task<> Delay(TimeSpan span, const CancellationToken& token = {});
Task<> Delay(double seconds, const CancellationToken& token = {});

Task<> DelayRealTime(TimeSpan span, const CancellationToken& token = {});
Task<> DelayRealTime(double seconds, const CancellationToken& token = {});

Task<> DelayFrames(int count, const CancellationToken& token = {});
Task<> NextFrame(const CancellationToken& token = {});

/// Asks once in each frame from the next on, keeping the condition's owner alive meanwhile. What
/// the condition throws fails the task.
Task<> PollUntil(const Func<bool()>& condition, const CancellationToken& token = {});
template <class O, class F>
  requires(!std::is_same_v<F, CancellationToken>)
Task<> PollUntil(O&& owner, F condition, const CancellationToken& token = {}) {
  return PollUntil(Func<bool()>(owner, std::move(condition)), token);
}

namespace detail {

void EndDueDelays();
/// Until the first delay is due, in real seconds: 0 when one waits for frames, and infinity when
/// there is none, or game time stands still.
double SecondsUntilNextDelay();
Completion LimitedTo(const Completion& operation, TimeSpan limit);

}  // namespace detail

/// Ends like the operation, or fails with `TimeoutError` after a span of real time. The operation
/// itself runs on.
template <template <class> class Kind, class T>
Task<T> WithTimeout(const detail::Future<Kind, T>& operation, TimeSpan limit) {
  return Task<T>(detail::LimitedTo(operation.GetCompletion(), limit));
}

}  // namespace tresk
