#pragma once

#include <string>

#include "platform/engine/controls/toggle.h"
#include "platform/engine/graphics/sprite.h"

namespace tresk {
class Image;
class Text;
}  // namespace tresk

namespace tresk::ui {

class AnimatorProxy;

/// The base of what mirrors a toggle: it shows the state when enabled, and follows it meanwhile.
class ToggleDecorator : public Component {
 public:
  /// That of its own object when unset.
  Handle<Toggle> toggle;

  virtual void OnValueChanged(bool value) = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void ShowAtOnce(bool value) { OnValueChanged(value); }
};

/// Feeds the bools "Instant" and "isOn" to an animator.
class ToggleAnimationController : public ToggleDecorator {
 public:
  Handle<AnimatorProxy> animatorProxy;

  void ToggleAction(bool value, bool instant = false);
  void OnValueChanged(bool value) override { ToggleAction(value); }

 private:
  void ShowAtOnce(bool value) override { ToggleAction(value, true); }
};

class ToggleImage : public ToggleDecorator {
 public:
  Handle<Image> image;
  /// An empty one leaves the image as it is.
  Ref<Sprite> spriteOn;
  Ref<Sprite> spriteOff;

  void OnValueChanged(bool value) override;
};

class ToggleLabel : public ToggleDecorator {
 public:
  Handle<Text> text;
  std::string labelOn = "ON";
  std::string labelOff = "OFF";
  /// Whether the two are translation keys.
  bool isLeanKey = false;

  void OnValueChanged(bool value) override;
};

class ToggleScale : public ToggleDecorator {
 public:
  Vector2 scaleOn = Vector2::One();
  Vector2 scaleOff = Vector2::One();

  void OnValueChanged(bool value) override { GetNode().SetLocalScale(value ? scaleOn : scaleOff); }
};

}  // namespace tresk::ui
