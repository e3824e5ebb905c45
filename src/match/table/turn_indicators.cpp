/*
 * Shows whose turn it is and how long is left, either as lamps with digits or as a badge that
 * swells and has a shrinking bar. The badge has a routine each for its timer, its scale and its
 * blinking, held by handles so that Restart can stop the old run before starting another. A turn
 * change stops the timer and refills the bar, and the next tick of the seat's own turn sets it
 * going.
 */
#include "match/table/turn_indicators.h"

#include <utility>

#include "platform/base/beat.h"
#include "platform/base/clock.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/engine/math/scalar.h"

namespace tresk::match {

void FreeTableIndicatorUI::OnTurnChanged(bool myTurn) {
  for (const auto& lamp : turnIndicators) lamp->color = myTurn ? turnOn : turnOff;
  if (timerObject) timerObject.SetActive(false);
}

void FreeTableIndicatorUI::OnTurnTimerChanged(int, int newValue) {
  // With the default threshold of 10 the digits run from 9 to 1, and 0 hides them.
  if (!timerObject || newValue >= timerThreshold) return;
  if (newValue > 0) timerValue->SetText(ToText(newValue));
  timerObject.SetActive(newValue > 0);
}

void NewTableIndicatorUI::OnTurnChanged(bool myTurn) {
  myTurn_ = myTurn;
  // Stopped first, or a running countdown would write over the full bar set next.
  timerAnimation_.Stop();
  slider->SetNormalizedValue(1);
  ShowLight();
  Restart(scalingAnimation_, Scale(myTurn ? turnScale : 1));
}

void NewTableIndicatorUI::OnTurnTimerChanged(int oldValue, int newValue) {
  turnSeconds_ = std::max(turnSeconds_, oldValue);
  // One routine carries the bar down to zero, so later ticks leave it alone. With 15 of 20 seconds
  // left it starts at 15 / 20 = 0.75, and 6 s later it stands at 0.75 * (1 - 6 / 15) = 0.45.
  if (!myTurn_ || newValue <= 0 || timerAnimation_.IsRunning()) return;
  const auto left = static_cast<float>(newValue);
  Restart(timerAnimation_, AnimateTimer(left, left / static_cast<float>(turnSeconds_)));
}

void NewTableIndicatorUI::OnTurnTimerReset(int newValue) {
  turnSeconds_ = newValue;
  timerAnimation_.Stop();
}

void NewTableIndicatorUI::SetRecovering(bool value, bool isUser) {
  isRecovering_ = value;
  blinking_.Stop();
  // A blink cut short can leave the ring partly faded, so its alpha is put back.
  fillGraphic->tint.a = 1;
  if (value && isUser) Restart(blinking_, Recovering());
  // Comes after the restart, because ShowLight asks whether the blinking runs.
  ShowLight();
}

void NewTableIndicatorUI::ShowLight() {
  backgroundGraphic->GetNode().SetActive(myTurn_ || blinking_.IsRunning());
}

void NewTableIndicatorUI::Restart(RoutineHandle& running, Routine routine) {
  running.Stop();
  if (GetNode().ActiveInHierarchy()) running = StartRoutine(std::move(routine));
}

Routine NewTableIndicatorUI::AnimateTimer(float duration, float start) {
  // The ring's end moves a pixel or two from one step to the next, which needs no frame between.
  // Its steps fall on the beat of the suggested card's pulse, so that the two share their frames.
  constexpr double kStepSeconds = 1.0 / 8;
  for (double last = Clock::Time(), i = 0; i < 1;) {
    i += (Clock::Time() - std::exchange(last, Clock::Time())) / duration;
    // Time is still counted while recovering, so the bar resumes at the right place afterwards.
    if (!isRecovering_) {
      if (timerSprite) {
        backgroundGraphic->SetSprite(timerSprite);
      } else {
        backgroundGraphic->color = timerAlternativeColor;
      }
      slider->SetNormalizedValue(Lerp(start, 0, static_cast<float>(i)));
    }
    co_await DelayToBeat(kStepSeconds);
  }
}

Routine NewTableIndicatorUI::Scale(float to) {
  if (!myContainer) co_return;
  const float start = myContainer.LocalScale().x;
  for (float i = 0; i < 1;) {
    i += 4 * Clock::DeltaTime();
    myContainer.SetLocalScale(Lerp(start, to, i));
    co_await NextFrame();
  }
}

Routine NewTableIndicatorUI::Recovering() {
  constexpr float kFadeSeconds = 0.25f;
  slider->SetNormalizedValue(1);
  for (float time = 0;; time += Clock::UnscaledDeltaTime()) {
    // The alpha goes from 1 to 0.1 and back every half second; at 0.125 s it is 0.55. The loop has
    // no end of its own, and SetRecovering stops it.
    fillGraphic->tint.a = Lerp(1, 0.1f, PingPong(time, kFadeSeconds) / kFadeSeconds);
    co_await NextFrame();
  }
}

}  // namespace tresk::match
