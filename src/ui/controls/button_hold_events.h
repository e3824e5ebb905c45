#pragma once

#include "platform/engine/controls/button.h"

namespace tresk::ui {

/// Repeats an event while the button of its object is held, with a step that can grow over time.
class ButtonHoldEvents : public Component, public IPressHandler {
 public:
  /// Repeats report `increment` until they have gone on for `time` seconds.
  struct QuantityThresholds {
    float time = 0;
    int increment = 1;
  };

  float initialTimeInterval = 0;
  float intervalBetweenKeepEvents = 0;
  bool useQuantityThresholds = false;
  /// Ascending by time; the last one stays in force.
  List<QuantityThresholds> quantityThresholds;

  Event<> OnComponentPressed;
  Event<> OnComponentReleased;
  Event<> OnComponentStartKeepPressed;
  Event<> OnComponentKeepPressed;
  Event<int> OnComponentKeepPressedWithQuantity;

  void Awake() override { button_ = GetNode().Get<Button>(); }
  void OnDisable() override { hold_.Reset(); }
  void Update() override;
  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;

 private:
  struct Hold {
    bool inInitialDelay = true;
    bool repeated = false;
    float timeDown = 0;
    float sinceRepeat = 0;
  };

  void RepeatPress();

  Handle<Button> button_;
  Optional<Hold> hold_;
};

}  // namespace tresk::ui
