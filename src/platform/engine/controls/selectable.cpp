/*
 * Derives the control's look from three flags and shows it as a tint and an event. Pointer events
 * and `SetInteractable` go through `Change`, which calls `ShowState` only when the resulting state
 * differs.
 */
#include "platform/engine/controls/selectable.h"

#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/graphics/graphic.h"

namespace tresk {

void Selectable::SetInteractable(bool interactable) { Change(interactable_, interactable); }

bool Selectable::IsInteractable() const {
  // The qualifier is needed: the member of the same name hides the free function.
  return interactable_ && IsActiveAndEnabled() && tresk::IsInteractable(GetNode());
}

ControlState Selectable::State() const {
  if (!interactable_) return ControlState::Disabled;
  // Sliding off a held control shows it as normal, and sliding back as pressed again.
  return held_ && inside_ ? ControlState::Pressed : ControlState::Normal;
}

void Selectable::OnEnable() { ShowState(); }

void Selectable::OnDisable() {
  Change(held_, false);
  // Can be cleared directly: with `held_` already false, it no longer affects the state.
  inside_ = false;
}

void Selectable::OnPointerDown(PointerEvent&) { Change(held_, IsInteractable()); }
void Selectable::OnPointerUp(PointerEvent&) { Change(held_, false); }
void Selectable::OnPointerEnter(PointerEvent&) { Change(inside_, true); }
void Selectable::OnPointerExit(PointerEvent&) { Change(inside_, false); }

void Selectable::Change(bool& flag, bool value) {
  const ControlState before = State();
  flag = value;
  if (State() != before) ShowState();
}

void Selectable::ShowState() {
  const ControlState state = State();
  if (targetGraphic) {
    targetGraphic->tint = state == ControlState::Disabled  ? disabledTint
                          : state == ControlState::Pressed ? pressedTint
                                                           : Color::White();
  }
  onStateChanged.Raise(state);
}

}  // namespace tresk
