/*
 * Turns an element's distance from the middle of its scroll view into a value, shapes it by a
 * curve and hands it to listeners that each blend one property. The element measures in every
 * frame but passes on only real changes. On disabling, listeners take their resting value and the
 * last one is forgotten.
 */
#include "ui/scroll/scroll_position_lerp.h"

#include "platform/base/numbers.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "platform/engine/text/text.h"
#include "ui/themes/color_group.h"

namespace tresk::ui {

void LerpDriver::FillListeners() {
  listeners = GetNode().GetAllInChildren<ScrollPositionLerpListener>(Inactive::Include);
}

void LerpDriver::SetLerp(float position) {
  currentValue_ = position;
  for (const auto& listener : listeners) {
    if (listener) listener->SetLerp(position);
  }
}

void ScrollPositionLerp::UpdateLerp() {
  if (!scroll) scroll = GetNode().GetInParent<ScrollRect>();
  if (!scroll) return;
  const float value = Centrality();
  // Compared before the curve is applied, so a list at rest does no work in its listeners.
  if (Approximately(value, lastValue_)) return;
  lastValue_ = value;
  SetLerp(curve.Evaluate(value));
}

float ScrollPositionLerp::Centrality() const {
  // With scrolling switched off, every element counts as centred.
  if (!scroll->Enabled()) return 1;
  const Rect view = scroll->Viewport().WorldRect();
  const Vector2 away = GetNode().Position().XY() - view.Center();
  const auto along = [&](int axis) {
    // In a view 400 wide, an element 100 from the middle gets 0.5.
    return InverseLerp(view.Size()[axis] / 2, 0, std::abs(away[axis]));
  };
  // A view that scrolls both ways takes the mean: 1 and 0.5 give 0.75.
  if (scroll->horizontal) return scroll->vertical ? (along(0) + along(1)) / 2 : along(0);
  return scroll->vertical ? along(1) : 0;
}

void ScrollPositionLerp::OnDisable() {
  // Makes the next enabling send its value again, even from the same place.
  lastValue_ = -1;
  for (const auto& listener : listeners) {
    if (listener) listener->SetOnDisable();
  }
}

void CoarseLerpListener::SetLerp(float position) {
  constexpr float kLeastChange = 0.05f;
  // Compares with the last value applied, not the last received, so small steps add up: after
  // 0.50, 0.53 is skipped and 0.56 applied.
  if (std::abs(position - lastPosition_) > kLeastChange && Apply(position))
    lastPosition_ = position;
}

bool ScrollPositionCanvasGroupLerp::Apply(float position) {
  for (const auto& group : groups) {
    if (group) group->alpha = Lerp(startValue, endValue, position);
  }
  // With no groups the value is not remembered, so it is tried again once there are some.
  return !groups.IsEmpty();
}

bool ScrollPositionColorGroupLerp::Apply(float position) {
  GetNode().Get<ColorGroup>()->SetColor(Lerp(startColor, endColor, position));
  return true;
}

bool ScrollPositionTextMeshColorGroupLerp::Apply(float position) {
  GetNode().Get<TextMeshColorGroup>()->SetColor(Lerp(startColor, endColor, position));
  return true;
}

void ScrollPositionFontSizeLerp::SetLerp(float position) {
  const float size = Lerp(static_cast<float>(startSize), static_cast<float>(endSize), position);
  GetNode().Get<Text>()->SetFontSize(static_cast<float>(Round(size)));
}

void ScrollPositionPositionLerp::SetLerp(float position) {
  const Vector3 place = Lerp(startPosition, endPosition, position);
  // This sets the depth, but also x and y, which the anchored position must then overwrite. The
  // order matters.
  GetNode().SetLocalPosition(place);
  GetNode().SetAnchoredPosition(place.XY());
}

}  // namespace tresk::ui
