/*
 * Pointer positions become a value through `Set`, which clamps, rounds and announces it, while
 * `Show` turns value and size into the handle's anchors.
 */
#include "platform/engine/scroll/scrollbar.h"

namespace tresk {
namespace {

constexpr float kMinSize = 0.06f;

}  // namespace

void Scrollbar::SetSize(float size) {
  size_ = std::clamp(size, kMinSize, 1.f);
  Show();
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void Scrollbar::OnPointerDown(PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (!handleRect) return;
  grabOffset_ = ShareAt(handleRect.Parent(), direction, event.WorldPosition()) - HandleStart();
  if (grabOffset_ >= 0 && grabOffset_ <= size_) return;
  // A press beside the handle takes it by the middle.
  grabOffset_ = size_ / 2;
  OnDrag(event);
}

void Scrollbar::OnDrag(PointerEvent& event) {
  if (!IsInteractable() || !handleRect || size_ >= 1) return;
  const float share = ShareAt(handleRect.Parent(), direction, event.WorldPosition());
  // The handle's start has only 1 - size of the track to travel: at size 0.2, a start of 0.4 gives
  // 0.5.
  SetValue((share - grabOffset_) / (1 - size_));
}

void Scrollbar::Set(float value, bool notify) {
  value = Clamp01(value);
  const auto gaps = static_cast<float>(numberOfSteps - 1);
  // With 5 steps, 0.6 is 2.4 gaps, which rounds to 2 and ends as 0.5.
  if (gaps > 0) value = std::nearbyint(value * gaps) / gaps;
  if (std::exchange(value_, value) == value) return;
  Show();
  if (notify) onValueChanged.Raise(value);
}

void Scrollbar::Show() {
  if (handleRect) AnchorBetween(handleRect, direction, HandleStart(), HandleStart() + size_);
}

}  // namespace tresk
