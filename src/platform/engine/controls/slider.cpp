#include "platform/engine/controls/slider.h"

#include "platform/engine/graphics/image.h"

namespace tresk {

void Slider::SetRange(float minValue, float maxValue) {
  minValue_ = minValue;
  maxValue_ = maxValue;
  SetValue(value_);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  Show();
}

// A press on the handle takes hold of it where it is; any other brings the handle there.
void Slider::OnPointerDown(PointerEvent& event) {
  Selectable::OnPointerDown(event);
  const bool onHandle = handleRect && handleRect.WorldRect().Contains(event.WorldPosition());
  grabOffset_ = onHandle ? ShareUnder(event) - NormalizedValue() : 0;
  if (!onHandle) OnDrag(event);
}

void Slider::OnInitializePotentialDrag(PointerEvent& event) {
  if (IsInteractable()) event.useDragThreshold = false;
}

void Slider::OnDrag(PointerEvent& event) {
  if (IsInteractable()) SetNormalizedValue(ShareUnder(event) - grabOffset_);
}

void Slider::Set(float value, bool notify) {
  // In this order a value that is not a number becomes the minimum.
  value = std::max(minValue_, std::min(value, maxValue_));
  if (wholeNumbers) value = std::nearbyint(value);
  const bool changed = std::exchange(value_, value) != value;
  Show();
  if (changed && notify) onValueChanged.Raise(value);
}

void Slider::Show() {
  const float share = NormalizedValue();
  if (handleRect) AnchorBetween(handleRect, direction, share, share);
  if (!fillRect) return;
  const auto image = fillRect.Get<Image>();
  if (image && image->Type() == ImageType::Filled) return image->SetFillAmount(share);
  AnchorBetween(fillRect, direction, 0, share);
}

float Slider::ShareUnder(const PointerEvent& event) const {
  const Node track = handleRect ? handleRect.Parent() : fillRect ? fillRect.Parent() : GetNode();
  return ShareAt(track, direction, event.WorldPosition());
}

}  // namespace tresk
