/*
 * Copies a condition's answer onto the active state of its objects, listening for changes only
 * while enabled.
 */
#include "ui/conditions/conditional_enabler.h"

namespace tresk::ui {

void ConditionalEnabler::OnEnable() {
  if (const auto updatable = condition.As<IUpdatableCondition>()) {
    updatable->RegisterConditionChanged({this, &ConditionalEnabler::SetStatus});
  }
  // Registering reports only later changes, so the present answer is applied here; a condition
  // that is not updatable is read just at this point.
  if (condition) SetStatus(condition->Evaluate());
}

void ConditionalEnabler::OnDisable() {
  if (const auto updatable = condition.As<IUpdatableCondition>()) {
    updatable->UnregisterConditionChanged(this);
  }
}

void ConditionalEnabler::SetStatus(bool status) {
  for (const Node& object : gameObjects) object.SetActive(status);
}

}  // namespace tresk::ui
