#pragma once

#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"

namespace tresk::ui {

struct ButtonInfo {
  Handle<Button> button;
  Handle<Text> text;
  Handle<Image> icon;
};

/// Locks the button of its object and greys the image there, or undoes both.
class ButtonDisabler : public Component {
 public:
  Color disableColor = Color::Hex(0x8c8c8c);

  void DisableButton() { Apply(false); }
  void EnableButton() { Apply(true); }

  void Awake() override { RememberColor(); }

 private:
  void RememberColor();
  void Apply(bool interactable);

  Optional<Color> baseColor_;
};

/// Sets whether a button is interactable; for a hidden button, when this is next enabled.
class ButtonStateScheduler : public Component {
 public:
  Handle<Button> button;

  void SetInteractable(bool interactable);

  void OnEnable() override;

 private:
  Optional<bool> onEnable_;
};

}  // namespace tresk::ui
