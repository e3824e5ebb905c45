/*
 * Mirrors a slider's value in texts, animator parameters or lit labels. SliderView subscribes on
 * enabling and calls OnValueChanged once itself, so a view is filled before the slider first
 * moves; later calls come from the slider's event. Some subclasses also read the maximum or the
 * normalized value at each call, so a new maximum is picked up with the next call.
 */
#include "ui/counters/slider_views.h"

#include "platform/base/numbers.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/format/formatter.h"

namespace tresk::ui {

void SliderView::OnEnable() {
  if (!slider) slider = GetNode().Get<Slider>();
  slider->onValueChanged.Subscribe(this, &SliderView::OnValueChanged);
  OnValueChanged(slider->Value());
}

void SliderView::OnDisable() {
  if (slider) slider->onValueChanged.Unsubscribe(this);
}

void UpdatedSliderText::OnValueChanged(float value) {
  if (format.empty()) format = "{0}/{1}";
  // Rounding up keeps a small remainder visible: 0.2 of 10 reads as 1, not 0.
  text->SetText(Format(Culture::Current(), format, CeilToInt(value), slider->MaxValue()));
}

void SliderValueFormatter::OnValueChanged(float value) {
  if (!text) return;
  // Tested on the unrounded value: on a slider from 0 to 10, 9.6 is displayed as 10 but doesn't
  // count as full.
  if (!sliderFull.empty() && slider->NormalizedValue() >= 1) {
    return text->SetText(Localization::TextOr(sliderFull, sliderFull));
  }
  const std::string pattern = Localization::TextOr(format, format);
  const std::string shown = CoreMotraFormatter::FormatNumber(RoundToInt(value));
  const std::string max = CoreMotraFormatter::FormatNumber(SaturateToInt(slider->MaxValue()));
  text->SetText(displayMaxValue ? Format(pattern, shown, max) : Format(pattern, shown));
}

void SliderValueChanger::OnValueChanged(float value) {
  label->SetText(Format("{0}/{1}", SaturateToInt(value), SaturateToInt(slider->MaxValue())));
}

void SliderUIController::OnValueChanged(float value) {
  if (animator->HasParameter("Value")) animator->SetFloat("Value", value);
  if (animator->HasParameter("ValueChanged")) animator->SetTrigger("ValueChanged");
  if (animator->HasParameter("Full")) animator->SetBool("Full", slider->NormalizedValue() >= 1);
}

void LabeledSlider::OnValueChanged(float value) {
  // An exact comparison: at 1.5 no step matches, so the unselected labels are all shown and the
  // selected ones all hidden.
  const auto isOn = [value](int step) { return value == static_cast<float>(step); };
  for (int i = 0; i < unselectedLabels.Count(); ++i) unselectedLabels[i].SetActive(!isOn(i));
  for (int i = 0; i < selectedLabels.Count(); ++i) selectedLabels[i].SetActive(isOn(i));
}

}  // namespace tresk::ui
