#pragma once

#include <string>

#include "platform/engine/controls/slider.h"

namespace tresk {
class Animator;
class Text;
}  // namespace tresk

namespace tresk::ui {

/// The base of what mirrors a slider: it shows the value when enabled, and follows it meanwhile.
class SliderView : public Component {
 public:
  /// That of its own object when unset.
  Handle<Slider> slider;

  virtual void OnValueChanged(float value) = 0;

  void OnEnable() override;
  void OnDisable() override;
};

/// The value rounded up, and the maximum.
class UpdatedSliderText : public SliderView {
 public:
  Handle<Text> text;
  /// "{0}/{1}" when empty.
  std::string format;

  void OnValueChanged(float value) override;
};

/// The rounded value, with grouped digits. The two texts may be translation keys.
class SliderValueFormatter : public SliderView {
 public:
  Handle<Text> text;
  std::string format = "{0}";
  /// Shown instead at the maximum, unless empty.
  std::string sliderFull;
  /// Offers the maximum to the format as "{1}".
  bool displayMaxValue = false;

  void OnValueChanged(float value) override;
};

/// The value and the maximum, both cut to whole numbers: "3/10".
class SliderValueChanger : public SliderView {
 public:
  Handle<Text> label;

  void OnValueChanged(float value) override;
};

/// Feeds an animator the float "Value", the trigger "ValueChanged" and the bool "Full", as far as
/// it has them.
class SliderUIController : public SliderView {
 public:
  Handle<Animator> animator;

  void OnValueChanged(float value) override;
};

/// Lights the label of the step that the slider is on; the value is the index.
class LabeledSlider : public SliderView {
 public:
  List<Node> unselectedLabels;
  List<Node> selectedLabels;

  void OnValueChanged(float value) override;
};

}  // namespace tresk::ui
