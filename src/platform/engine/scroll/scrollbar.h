#pragma once

#include "platform/engine/controls/direction.h"
#include "platform/engine/controls/selectable.h"

namespace tresk {

/// A handle that shows, and changes, which part of something long is in view.
class Scrollbar : public Selectable, public IDragHandler {
 public:
  /// Anchored over the share of its parent that is in view.
  Node handleRect;
  Direction direction = Direction::BottomToTop;
  /// From 2 up, the value takes only that many evenly spaced places.
  int numberOfSteps = 0;
  Event<float> onValueChanged;

  /// From 0 to 1.
  float Value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  /// The handle's share of its track.
  float Size() const { return size_; }
  void SetSize(float size);

  void OnEnable() override;
  void OnPointerDown(PointerEvent& event) override;
  void OnInitializePotentialDrag(PointerEvent& event) override { event.useDragThreshold = false; }
  void OnDrag(PointerEvent& event) override;

 private:
  void Set(float value, bool notify);
  void Show();
  float HandleStart() const { return value_ * (1 - size_); }

  float value_ = 0;
  float size_ = 1;
  float grabOffset_ = 0;
};

}  // namespace tresk
