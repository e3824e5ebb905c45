/*
 * Moves the children of a pressed control down and back, and has the toggle variant repaint its
 * icon, colour and label when the value changes.
 */
#include "ui/controls/iso_controls.h"

#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"

namespace tresk::ui {

void SinkingFace::Sink(const Node& face, float delta) {
  // Positive when rising: sinking by 3 from 0 gives -3, a second sink by 3 gives 0 and moves
  // nothing, and rising gives 3.
  const float rise = std::exchange(depth_, delta) - delta;
  if (rise == 0) return;
  for (const Node& child : face.Children()) {
    child.SetAnchoredPosition(child.AnchoredPosition() + Vector2{0, rise});
  }
}

void IsoButton::OnPointerDown(PointerEvent&) {
  const auto button = GetNode().Get<Button>();
  if (!button || button->IsInteractable()) face_.Sink(GetNode(), delta);
}

void IsoToggle::OnValueChanged(bool value) {
  ToggleLabel::OnValueChanged(value);
  if (icon) icon->SetSprite(value ? imageOn : imageOff);
  if (button) button->color = value ? colorOn : colorOff;
}

void IsoToggle::OnDisable() {
  ToggleLabel::OnDisable();
  face_.Rise(GetNode());
}

}  // namespace tresk::ui
