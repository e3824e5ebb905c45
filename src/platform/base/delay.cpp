/*
 * Keeps pending delays as alarms in three schedules, for frames, game time and real time, each
 * sorted by the moment it is due. SetAlarm files an alarm and ties it to a token; from then on
 * either Cancel rejects it or EndDueDelays takes it out and fulfills it. Polling and time limits
 * are built on these delays.
 */
#include "platform/base/delay.h"

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/static.h"

namespace tresk {
namespace {

using detail::Completer;
using detail::Completion;

// The values index the array of schedules, and SecondsUntilNextDelay unpacks that array in the
// same order.
enum Timeline { kFrames, kGameTime, kRealTime, kTimelineCount };

// Absorbs the rounding of frame lengths and of float seconds: 30 frames of 1/30 s make a second.
constexpr double kTolerance = 1e-5;

double Now(Timeline timeline) {
  if (timeline == kFrames) return static_cast<double>(Clock::FrameCount());
  return timeline == kGameTime ? Clock::Time() : Clock::RealTime();
}

// The schedule holds a reference to the alarm, and the alarm holds its place there, so a cancelled
// one is erased without a search. Multimap iterators survive changes to other entries. The place
// counts only while schedule is set.
struct Alarm : RefCounted {
  using Schedule = std::multimap<double, Ref<Alarm>>;

  void Cancel(CancellationToken token);

  Completer completer;
  std::int64_t frameSet = Clock::FrameCount();
  Schedule* schedule = nullptr;  // null once it has left
  Schedule::iterator place;
};

const Static<std::array<Alarm::Schedule, kTimelineCount>> schedules;

void Alarm::Cancel(CancellationToken token) {
  if (schedule) std::exchange(schedule, nullptr)->erase(place);
  completer.Reject(TaskCancelledError(std::move(token)));
}

Task<> SetAlarm(Timeline timeline, double length, const CancellationToken& token) {
  const auto alarm = MakeRef<Alarm>();
  alarm->schedule = &(*schedules)[timeline];
  // A negative length or NaN counts as 0, which still waits for the next frame because TakeDue
  // passes over alarms set in the current one.
  alarm->place = alarm->schedule->emplace(Now(timeline) + (length > 0 ? length : 0), alarm);
  // Registered last because Cancel needs the schedule and the place.
  token.Register(alarm, &Alarm::Cancel);
  return Task<>(alarm->completer.Result());
}

// A delay that is set while a frame's own work runs must not end in that frame.
void TakeDue(Timeline timeline, std::vector<Ref<Alarm>>& due) {
  Alarm::Schedule& schedule = (*schedules)[timeline];
  const double now = Now(timeline) + kTolerance;
  // The schedule is sorted, so the first alarm that is not yet due ends the search. Both branches
  // advance the iterator themselves.
  for (auto next = schedule.begin(); next != schedule.end() && next->first <= now;) {
    if (next->second->frameSet == Clock::FrameCount()) {
      ++next;
      continue;
    }
    // Cleared so that a later Cancel does not erase a place that is gone.
    next->second->schedule = nullptr;
    due.push_back(next->second);
    next = schedule.erase(next);
  }
}

/// A wait of the condition's owner that begins anew in each frame.
class Poll final : public detail::Wait {
 public:
  // The poll owns itself: Resume or Drop deletes it. The task is therefore taken before the first
  // wait, after which the poll must not be touched here.
  static Task<> Start(const Func<bool()>& condition, const CancellationToken& token) {
    auto* poll = new Poll(condition, token);
    Task<> task(poll->completer_.Result());
    poll->WaitForNextFrame();
    return task;
  }

 private:
  Poll(Func<bool()> condition, CancellationToken token)
      : Wait(condition.GetOwner()), condition_(std::move(condition)), token_(std::move(token)) {}

  void WaitForNextFrame() { SuspendOn(NextFrame(token_).GetCompletion()); }

  void Resume() override {
    Optional<ErrorPtr> failure;
    try {
      // Cancellation also ends the wait for the frame, so the token is checked before the
      // condition is asked again.
      token_.ThrowIfCancellationRequested();
      // Returning here skips the deletion below, and the same object waits for another frame.
      if (!condition_.CallEvenIfDestroyed()) return WaitForNextFrame();
    } catch (...) {
      failure = GetOwner().CaughtError();
    }
    failure ? completer_.Reject(*failure) : completer_.Fulfill();
    // Has to stay last, as no member may be used afterwards.
    delete this;
  }

  void Drop() override { delete this; }

  Func<bool()> condition_;
  CancellationToken token_;
  Completer completer_;
};

}  // namespace

Task<> Delay(TimeSpan span, const CancellationToken& token) {
  return Delay(span.TotalSeconds(), token);
}

Task<> Delay(double seconds, const CancellationToken& token) {
  return SetAlarm(kGameTime, seconds, token);
}

Task<> DelayRealTime(TimeSpan span, const CancellationToken& token) {
  return DelayRealTime(span.TotalSeconds(), token);
}

Task<> DelayRealTime(double seconds, const CancellationToken& token) {
  return SetAlarm(kRealTime, seconds, token);
}

Task<> DelayFrames(int count, const CancellationToken& token) {
  return SetAlarm(kFrames, count, token);
}

Task<> NextFrame(const CancellationToken& token) { return DelayFrames(1, token); }

Task<> PollUntil(const Func<bool()>& condition, const CancellationToken& token) {
  return Poll::Start(condition, token);
}

// Collects from all three schedules before fulfilling anything, so that code reacting to one delay
// can set or cancel others without disturbing the search.
void detail::EndDueDelays() {
  std::vector<Ref<Alarm>> due;
  for (const Timeline timeline : {kFrames, kGameTime, kRealTime}) TakeDue(timeline, due);
  for (const auto& alarm : due) alarm->completer.Fulfill();
}

double detail::SecondsUntilNextDelay() {
  const auto& [frames, game, real] = *schedules;
  if (!frames.empty()) return 0;
  double seconds = std::numeric_limits<double>::infinity();
  if (!real.empty()) seconds = real.begin()->first - Clock::RealTime();
  if (!game.empty() && Clock::TimeScale() > 0) {
    // Turns game seconds into real ones: 3 left at a time scale of 0.5 take 6. A scale of 0 is
    // excluded above, which also avoids dividing by it.
    seconds = std::min(seconds, (game.begin()->first - Clock::Time()) / Clock::TimeScale());
  }
  return std::max(seconds, 0.0);
}

// The operation and a timer compete to settle one result. Once the operation settles, it cancels
// the timer, whose delay then ends unfulfilled and so reports no timeout. The lambda's copy of the
// source keeps it at hand until then.
Completion detail::LimitedTo(const Completion& operation, TimeSpan limit) {
  const Completer result;
  const CancellationTokenSource timer;
  Observe(operation, result, [timer](const Completion& settled, const Completer& next) {
    timer.Cancel();
    next.SettleLike(settled);
  });
  Observe(DelayRealTime(limit, timer.Token()).GetCompletion(), result,
          [](const Completion& elapsed, const Completer& next) {
            if (elapsed.IsFulfilled()) next.Reject(TimeoutError());
          });
  return result.Result();
}

}  // namespace tresk
