/*
 * Keeps game, unscaled, real and UTC time, and drives the work of each frame. Tick moves time on,
 * settles finished jobs, runs posted actions, ends due delays and drops waits that cannot end.
 * Real and UTC time are the system's clocks plus an offset or, when stepped, the offset alone, so
 * they stand still until something moves it.
 */
#include "platform/base/clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

#include "platform/base/async/wait.h"
#include "platform/base/background.h"
#include "platform/base/delay.h"
#include "platform/base/log.h"
#include "platform/base/static.h"

namespace tresk {
namespace {

constexpr std::int64_t kUnixEpochTicks = 719'162 * TimeSpan::kTicksPerDay;
// Wednesday 15 January 2025 at noon: far from the turn of a day, a week and a month.
constexpr std::int64_t kSteppedStartTicks = kUnixEpochTicks + TimeSpan(20'103, 12, 0, 0).Ticks();

template <class SystemClock>
std::int64_t TicksOf() {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TimeSpan::kTicksPerSecond>>;
  return std::chrono::duration_cast<Ticks>(SystemClock::now().time_since_epoch()).count();
}

struct ClockState {
  bool stepped = false;
  // What is added to the system's clocks; when stepped, the whole reading.
  std::atomic<std::int64_t> realOffset = -TicksOf<std::chrono::steady_clock>();
  std::atomic<std::int64_t> utcOffset = kUnixEpochTicks;

  std::int64_t frame = 0;
  float scale = 1;
  TimeSpan game, gameDelta;
  TimeSpan unscaled, unscaledDelta;

  std::atomic<void (*)()> waker = nullptr;
  std::mutex postedMutex;
  std::vector<Action<>> posted;
};

const Static<ClockState> state;

void Advance(double seconds, double maxGameSeconds) {
  seconds = std::max(seconds, 0.0);
  ++state->frame;
  state->unscaledDelta = TimeSpan::FromSeconds(seconds);
  state->unscaled += state->unscaledDelta;
  // The cap comes before the scale: 0.5 seconds with a cap of 0.1 and a scale of 2 give 0.2 of
  // game time, while unscaled time gets the full 0.5.
  state->gameDelta = TimeSpan::FromSeconds(std::min(seconds, maxGameSeconds) * state->scale);
  state->game += state->gameDelta;
  if (state->stepped) Clock::Jump(state->unscaledDelta);
}

std::vector<Action<>> TakePosted() {
  const std::scoped_lock lock(state->postedMutex);
  // Emptied under the lock but run outside it, so an action may itself post; what it posts waits
  // for the next Tick.
  return std::exchange(state->posted, {});
}

}  // namespace

double Clock::Time() { return state->game.TotalSeconds(); }

float Clock::DeltaTime() { return static_cast<float>(state->gameDelta.TotalSeconds()); }

double Clock::UnscaledTime() { return state->unscaled.TotalSeconds(); }

float Clock::UnscaledDeltaTime() { return static_cast<float>(state->unscaledDelta.TotalSeconds()); }

std::int64_t Clock::FrameCount() { return state->frame; }

float Clock::TimeScale() { return state->scale; }

void Clock::SetTimeScale(float scale) {
  // Written as a negation so that NaN is refused as well.
  if (!(scale >= 0)) throw ArgumentOutOfRangeError("scale", "Time cannot run backwards.");
  state->scale = scale;
}

double Clock::RealTime() {
  const std::int64_t system = state->stepped ? 0 : TicksOf<std::chrono::steady_clock>();
  return TimeSpan::FromTicks(system + state->realOffset).TotalSeconds();
}

std::int64_t Clock::UtcTicks() {
  return (state->stepped ? 0 : TicksOf<std::chrono::system_clock>()) + state->utcOffset;
}

void Clock::Tick(double seconds, double maxGameSeconds) {
  // Waiting first makes what the jobs see, and the frame in which they end, the same in every run.
  if (state->stepped) Background::WaitUntilIdle();
  Advance(seconds, maxGameSeconds);
  // Taken before the jobs are finished, so whatever their waiters post runs a frame later.
  const std::vector<Action<>> posted = TakePosted();
  detail::FinishBackgroundJobs();
  for (const Action<>& action : posted) RunCallback(action);
  detail::EndDueDelays();
  detail::Wait::DropThoseThatCannotEnd();
  // Jobs started during this Tick are done before it returns, and the next one settles them.
  if (state->stepped) Background::WaitUntilIdle();
}

// Moves time on within a frame: the frame count and the deltas stay as they are, and no callbacks
// or delays are run.
void Clock::Pass(double seconds) {
  if (!(seconds > 0)) return;
  const TimeSpan span = TimeSpan::FromSeconds(seconds);
  state->unscaled += span;
  state->game += TimeSpan::FromSeconds(seconds * state->scale);
  if (state->stepped) Clock::Jump(span);
}

void Clock::Post(Action<> action) {
  PostQuietly(std::move(action));
  Wake();
}

// Without the wake, the action just waits for whichever Tick comes next.
void Clock::PostQuietly(Action<> action) {
  const std::scoped_lock lock(state->postedMutex);
  state->posted.push_back(std::move(action));
}

void Clock::Wake() {
  // Loaded once, so the pointer tested is the one called even if another thread changes it in
  // between.
  if (const auto wake = state->waker.load()) wake();
}

void Clock::SetWaker(void (*wake)()) { state->waker = wake; }

bool Clock::IsStepped() { return state->stepped; }

void Clock::Jump(TimeSpan span) {
  if (span < TimeSpan::Zero()) throw ArgumentOutOfRangeError("span", "Time cannot run backwards.");
  state->realOffset += span.Ticks();
  state->utcOffset += span.Ticks();
}

// Shifts the offset by the difference, which works in both modes: at a reading of 100, setting 250
// adds 150. Real time is not touched.
void Clock::SetUtcTicks(std::int64_t ticks) { state->utcOffset += ticks - UtcTicks(); }

void detail::StartClock(bool stepped) {
  state->stepped = stepped;
  if (!stepped) return;
  state->realOffset = 0;
  state->utcOffset = kSteppedStartTicks;
}

}  // namespace tresk
