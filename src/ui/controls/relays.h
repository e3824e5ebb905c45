#pragma once

#include "platform/base/event.h"
#include "platform/engine/input/pointer_events.h"
#include "platform/engine/scene/component.h"

namespace tresk::ui {

/// Raises an event when it starts, whenever it is enabled, or both.
class RaiseOnEnable : public Component {
 public:
  bool onStart = false;
  bool onEnable = false;
  Event<> OnEnableCalled;

  void Start() override {
    if (onStart) OnEnableCalled.Raise();
  }
  void OnEnable() override {
    if (onEnable) OnEnableCalled.Raise();
  }
};

/// Reports every click on its object, which need not be a button.
class DetectOnClick : public Component, public IClickHandler {
 public:
  Event<> OnClick;

  void OnPointerClick(PointerEvent&) override { OnClick.Raise(); }
};

}  // namespace tresk::ui
