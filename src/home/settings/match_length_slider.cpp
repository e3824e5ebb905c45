/*
 * Keeps a slider and the stored match length in step: enabling the object loads the length, and
 * moving the slider stores it.
 */
#include "home/settings/match_length_slider.h"

#include <cmath>

#include "data/tables/rule_settings.h"
#include "platform/base/static.h"

namespace tresk::home {

void MatchLengthSlider::Awake() {
  sl = GetNode().Get<Slider>();
  sl->onValueChanged.Subscribe(this, &MatchLengthSlider::OnValueChanged);
}

void MatchLengthSlider::OnEnable() {
  sl->SetValue(static_cast<float>(Singleton<data::RuleSettings>().MatchLength.Value()));
}

void MatchLengthSlider::OnValueChanged(float value) {
  // Rounds to the nearest whole number: 0.9999 is stored as 1, where a bare cast would give 0.
  Singleton<data::RuleSettings>().MatchLength.SetValue(static_cast<int>(std::lrint(value)));
}

}  // namespace tresk::home
