/*
 * Changes whether buttons can be pressed, either at once together with the image's colour, or put
 * off until a hidden button's scheduler is enabled.
 */
#include "ui/controls/button_states.h"

namespace tresk::ui {

void ButtonDisabler::RememberColor() {
  // Taken only once, so that disabling twice does not save the grey as the base colour.
  if (!baseColor_) baseColor_ = GetNode().Get<Image>()->color;
}

void ButtonDisabler::Apply(bool interactable) {
  RememberColor();
  GetNode().Get<Button>()->SetInteractable(interactable);
  GetNode().Get<Image>()->color = interactable ? *baseColor_ : disableColor;
}

void ButtonStateScheduler::SetInteractable(bool interactable) {
  onEnable_ = interactable;
  // Until then the request waits, and a newer one replaces it.
  if (button->GetNode().ActiveInHierarchy()) OnEnable();
}

void ButtonStateScheduler::OnEnable() {
  if (onEnable_) button->SetInteractable(*std::exchange(onEnable_, {}));
}

}  // namespace tresk::ui
