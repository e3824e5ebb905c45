/*
 * Keeps at most one toggle of a group on: switching one on, or adding one that is on, switches off
 * the rest. Group and toggle refer to each other, so `SetGroup` updates both sides.
 */
#include "platform/engine/controls/toggle.h"

namespace tresk {

Handle<Toggle> ToggleGroup::ActiveToggle() const {
  for (const Handle<Toggle>& toggle : toggles_) {
    if (toggle && toggle->IsOn()) return toggle;
  }
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) { SwitchOffAllBut(nullptr, notify); }

void ToggleGroup::SwitchOffAllBut(const Toggle* kept, bool notify) {
  // Loops over a copy, because a listener that `Set` calls may change the group's list.
  for (const Handle<Toggle>& toggle : std::vector(toggles_)) {
    if (toggle && toggle.Get() != kept) toggle->Set(false, notify);
  }
}

void Toggle::SetGroup(Handle<ToggleGroup> group) {
  if (group_) std::erase(group_->toggles_, Handle(this));
  group_ = std::move(group);
  if (!group_) return;
  std::erase(group_->toggles_, nullptr);
  group_->toggles_.emplace_back(this);
  if (isOn_) group_->SwitchOffAllBut(this, true);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (checkmark) checkmark.SetActive(isOn_);
}

void Toggle::OnPointerClick(PointerEvent&) {
  const bool mustStayOn = isOn_ && group_ && !group_->allowSwitchOff;
  if (IsInteractable() && !mustStayOn) SetIsOn(!isOn_);
}

void Toggle::Set(bool isOn, bool notify) {
  // Stored before the others go off, so their listeners already find this one on.
  if (std::exchange(isOn_, isOn) == isOn) return;
  if (isOn && group_) group_->SwitchOffAllBut(this, notify);
  if (checkmark) checkmark.SetActive(isOn_);
  if (notify) onValueChanged.Raise(isOn_);
}

}  // namespace tresk
