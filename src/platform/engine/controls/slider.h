#pragma once

#include "platform/engine/controls/direction.h"
#include "platform/engine/controls/selectable.h"

namespace tresk {

/// A value between two limits, shown by a fill and a handle, both optional. Made not interactable,
/// it is a progress bar.
class Slider : public Selectable, public IDragHandler {
 public:
  explicit Slider(float minValue = 0, float maxValue = 1)
      : minValue_(minValue), maxValue_(maxValue), value_(minValue) {}

  /// Stretched over the share of its parent that the value fills; a filled image is filled instead.
  Node fillRect;
  /// Anchored at the value's point of its parent.
  Node handleRect;
  Direction direction = Direction::LeftToRight;
  bool wholeNumbers = false;
  Event<float> onValueChanged;

  float Value() const { return value_; }
  /// Kept within the limits.
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  /// From 0 to 1; 0 when the limits are equal.
  float NormalizedValue() const { return InverseLerp(minValue_, maxValue_, value_); }
  void SetNormalizedValue(float share) { SetValue(Lerp(minValue_, maxValue_, share)); }

  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  void SetRange(float minValue, float maxValue);
  void SetMinValue(float minValue) { SetRange(minValue, maxValue_); }
  void SetMaxValue(float maxValue) { SetRange(minValue_, maxValue); }

  void OnEnable() override;
  void OnPointerDown(PointerEvent& event) override;
  void OnInitializePotentialDrag(PointerEvent& event) override;
  bool WantsDrag(const PointerEvent&) const override { return IsInteractable(); }
  void OnDrag(PointerEvent& event) override;

 private:
  void Set(float value, bool notify);
  void Show();
  float ShareUnder(const PointerEvent& event) const;

  float minValue_;
  float maxValue_;
  float value_;
  float grabOffset_ = 0;
};

}  // namespace tresk
