/*
 * Keeps named buttons exclusive by having them report to their group. A selection made through the
 * group goes to the button first, whose event comes back to OnButtonSelected; there the name is
 * stored, the others are cleared and onSelect is raised. This round trip needs the subscription
 * that Listen makes.
 */
#include "ui/controls/radio_group.h"

#include "platform/engine/graphics/image.h"

namespace tresk::ui {

void RadioButton::SetSelected(bool selected) {
  // Set even when the state stays the same, so an explicit SetSelected(false) before Start also
  // keeps defaultState from being applied.
  chosen_ = true;
  if (std::exchange(selected_, selected) == selected) return;
  UpdateStatus(selected);
  (selected ? onSelected : onUnselected).Raise(std::string(GetNode().Name()));
}

void RadioButton::UpdateStatus(bool selected) {
  if (on) on->SetEnabled(selected);
  for (const Node& node : enabledOnSelected) node.SetActive(selected);
  for (const Node& node : enabledOnDeselected) node.SetActive(!selected);
}

void RadioButton::Start() {
  UpdateStatus(selected_);
  if (!chosen_) SetSelected(defaultState);
}

void RadioGroup::SetSelected(const std::string& name) {
  const int index = IndexOf(name);
  if (name != selected_ && index >= 0) radioButtons[index]->SetSelected(true);
}

void RadioGroup::Next() {
  // With nothing selected IndexOf gives -1, so the first button is next; of three buttons, index 2
  // leads to 3, which wraps to 0.
  const int next = IndexOf(selected_) + 1;
  SetSelected(radioButtons[next < radioButtons.Count() ? next : 0]->GetNode().Name());
}

void RadioGroup::DeselectAll() {
  for (const auto& button : List(radioButtons)) button->SetSelected(false);
  selected_.clear();
}

void RadioGroup::AddButton(Handle<RadioButton> button) {
  if (!button) return;
  Listen(*button);
  radioButtons.Add(std::move(button));
}

void RadioGroup::RemoveButton(Handle<RadioButton> button) {
  if (radioButtons.Remove(button) && button) button->onSelected.Unsubscribe(this);
}

void RadioGroup::OnButtonSelected(const std::string& name) {
  selected_ = name;
  // Walks a copy, since handlers of onUnselected may add or remove buttons meanwhile. Clearing a
  // button raises no onSelected, so it doesn't lead back into this method.
  for (const auto& button : List(radioButtons)) {
    if (button->GetNode().Name() != name) button->SetSelected(false);
  }
  onSelect.Raise(name);
}

void RadioGroup::OnEnable() {
  for (const auto& button : radioButtons) Listen(*button);
}

void RadioGroup::Start() {
  if (selected_.empty()) SetSelected(defaultSelection);
  if (!allowUnselected && selected_.empty() && !radioButtons.IsEmpty()) Next();
}

void RadioGroup::OnDisable() {
  for (const auto& button : radioButtons) {
    if (button) button->onSelected.Unsubscribe(this);
  }
}

int RadioGroup::IndexOf(const std::string& name) const {
  return radioButtons.FindIndex([&](const auto& one) { return one->GetNode().Name() == name; });
}

// Once only, also for a button that was added before the group was enabled.
void RadioGroup::Listen(RadioButton& button) {
  button.onSelected.Unsubscribe(this);
  button.onSelected.Subscribe(this, &RadioGroup::OnButtonSelected);
}

}  // namespace tresk::ui
