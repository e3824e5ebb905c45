/*
 * Reads a toggle's state once on enabling, receives later changes through its event until
 * disabled, and hands each value to the subclass, which sets animator bools, a sprite or a text
 * from it.
 */
#include "ui/controls/toggle_decorators.h"

#include "platform/engine/graphics/image.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/animation/animator_proxy.h"

namespace tresk::ui {

void ToggleDecorator::OnEnable() {
  if (!toggle) toggle = GetNode().Get<Toggle>();
  toggle->onValueChanged.Subscribe(this, &ToggleDecorator::OnValueChanged);
  // Needed because changes made while this was disabled raised nothing here.
  ShowAtOnce(toggle->IsOn());
}

void ToggleDecorator::OnDisable() {
  if (toggle) toggle->onValueChanged.Unsubscribe(this);
}

void ToggleAnimationController::ToggleAction(bool value, bool instant) {
  animatorProxy->SetBool("Instant", instant);
  animatorProxy->SetBool("isOn", value);
}

void ToggleImage::OnValueChanged(bool value) {
  const Ref<Sprite>& sprite = value ? spriteOn : spriteOff;
  if (image && sprite) image->SetSprite(sprite);
}

void ToggleLabel::OnValueChanged(bool value) {
  const std::string& label = value ? labelOn : labelOff;
  if (text) text->SetText(isLeanKey ? Localization::Text(label) : label);
}

}  // namespace tresk::ui
