#pragma once

#include "platform/engine/controls/slider.h"
#include "platform/engine/scene/component.h"

namespace tresk::home {

/// Ties the slider of its object to the length of the matches against bots.
class MatchLengthSlider : public Component {
 public:
  void OnValueChanged(float value);
  void Awake() override;
  void OnEnable() override;

 private:
  Handle<Slider> sl;
};

}  // namespace tresk::home
