/*
 * Turns a held press into repeated events. Pointer down starts a hold, Update times it through the
 * first delay and then the repeats, and pointer up ends it; disabling drops the hold without a
 * release event.
 */
#include "ui/controls/button_hold_events.h"

#include "platform/base/clock.h"

namespace tresk::ui {

void ButtonHoldEvents::Update() {
  if (!hold_) return;
  hold_->timeDown += Clock::DeltaTime();
  hold_->sinceRepeat += Clock::DeltaTime();
  if (hold_->inInitialDelay) {
    // A new hold restarts both clocks: with a delay of 0.5 and an interval of 0.1, the first
    // repeat comes about 0.6 seconds after the press.
    if (hold_->timeDown >= initialTimeInterval) hold_ = Hold{.inInitialDelay = false};
  } else if (hold_->sinceRepeat >= intervalBetweenKeepEvents) {
    RepeatPress();
  }
}

void ButtonHoldEvents::OnPointerDown(PointerEvent&) {
  if (!button_->IsInteractable()) return;
  hold_ = Hold{};
  OnComponentPressed.Raise();
}

void ButtonHoldEvents::OnPointerUp(PointerEvent&) {
  if (std::exchange(hold_, {})) OnComponentReleased.Raise();
}

void ButtonHoldEvents::RepeatPress() {
  // Read before the events, since a listener that disables this component empties hold_.
  const float held = hold_->timeDown;
  hold_->sinceRepeat = 0;
  if (!std::exchange(hold_->repeated, true)) OnComponentStartKeepPressed.Raise();
  OnComponentKeepPressed.Raise();
  if (!useQuantityThresholds || quantityThresholds.IsEmpty()) return;
  // With steps {2, 1} and {5, 10}, a hold of 1 second reports 1, and one of 3 or 9 seconds reports
  // 10.
  const auto threshold = quantityThresholds.Find([=](const auto& one) { return one.time > held; });
  OnComponentKeepPressedWithQuantity.Raise(threshold.ValueOr(quantityThresholds.Last()).increment);
}

}  // namespace tresk::ui
