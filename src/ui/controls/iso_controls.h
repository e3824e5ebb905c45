#pragma once

#include "platform/engine/input/pointer_events.h"
#include "ui/controls/toggle_decorators.h"

namespace tresk::ui {

/// Lowers the children of an object, and raises them by just as much.
class SinkingFace {
 public:
  void Sink(const Node& face, float delta);
  void Rise(const Node& face) { Sink(face, 0); }

 private:
  float depth_ = 0;
};

/// A button whose face, the children of its object, sinks under the finger.
class IsoButton : public Component, public IPressHandler {
 public:
  float delta = 3;

  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent&) override { face_.Rise(GetNode()); }
  void OnDisable() override { face_.Rise(GetNode()); }

 private:
  SinkingFace face_;
};

/// A toggle with such a face, which shows its state in a label, an icon and a colour.
class IsoToggle : public ToggleLabel, public IPressHandler {
 public:
  Handle<Image> button;
  Color colorOn;
  Color colorOff;
  Handle<Image> icon;
  Ref<Sprite> imageOn;
  Ref<Sprite> imageOff;
  float delta = 3;

  void OnValueChanged(bool value) override;
  void OnPointerDown(PointerEvent&) override { face_.Sink(GetNode(), delta); }
  void OnPointerUp(PointerEvent&) override { face_.Rise(GetNode()); }
  void OnDisable() override;

 private:
  SinkingFace face_;
};

}  // namespace tresk::ui
