/*
 * Runs each count as a routine that tests its flag and time once a frame.
 */
#include "foundation/async/timer.h"

#include "platform/base/clock.h"

namespace tresk {

void Timer::Play() {
  Stopped = false;
  currentRoutine_ = StartRoutine(unscaledTime ? CountUnscaled() : Count());
}

void Timer::Pause() {
  count_ = false;
  OnTimerPause.Raise();
}

void Timer::Stop(bool callEvent) {
  if (std::exchange(Stopped, true)) return;
  currentRoutine_.Stop();
  if (callEvent) OnStop.Raise();
}

Routine Timer::Count() {
  Begin(0);
  while (count_ && timer_ < duration) {
    // With a duration of 1 and frames of 0.4, the readings are 0.4, 0.8 and 1.2.
    timer_ += Clock::DeltaTime();
    co_await NextFrame();
  }
  OnTimerEnd.Raise(duration);
}

Routine Timer::CountUnscaled() {
  const double start = Clock::Time();
  Begin(start);
  while (count_ && timer_ - start < duration) {
    timer_ = Clock::Time();
    co_await NextFrame();
  }
  OnTimerEnd.Raise(duration);
}

void Timer::Begin(double reading) {
  timer_ = reading;
  // Set before the event, so a start handler that calls `Pause` ends the count without a frame's
  // wait.
  count_ = true;
  OnTimerStart.Raise(duration);
}

}  // namespace tresk
