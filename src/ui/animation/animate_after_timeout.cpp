/*
 * A single countdown routine sets the bool when it runs out; a reset either refills the countdown
 * under way or, once that has ended, clears the bool and starts another.
 */
#include "ui/animation/animate_after_timeout.h"

#include "platform/base/clock.h"

namespace tresk::ui {

void AnimateAfterTimeout::ResetTimer() {
  paused_ = false;
  // A running `CountDown` reads this field on each pass, so a reset prolongs it without a restart.
  currentTime_ = timeout;
  StartIfIdle();
}

void AnimateAfterTimeout::PauseTimer(bool paused) {
  paused_ = paused;
  if (paused) animator->SetBool(animatorState, false);
}

void AnimateAfterTimeout::OnEnable() {
  if (startTimerOnEnable) StartIfIdle();
}

void AnimateAfterTimeout::OnDisable() {
  if (animator) animator->SetBool(animatorState, false);
  routine_.Stop();
}

void AnimateAfterTimeout::StartIfIdle() {
  if (routine_.IsRunning()) return;
  animator->SetBool(animatorState, false);
  if (GetNode().ActiveInHierarchy()) routine_ = StartRoutine(CountDown());
}

Routine AnimateAfterTimeout::CountDown() {
  for (currentTime_ = timeout; currentTime_ > 0; currentTime_ -= Clock::DeltaTime()) {
    co_await WaitWhile([this] { return paused_; });
  }
  animator->SetBool(animatorState, true);
}

}  // namespace tresk::ui
