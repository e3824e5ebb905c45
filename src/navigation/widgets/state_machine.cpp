/*
 * Follows the first transition of the current state that matches a trigger, and activates only the
 * object of the new state. The order is onExit, the switch of objects, the transition's action,
 * then onEnter.
 */
#include "navigation/widgets/state_machine.h"

namespace tresk::navigation {

void MonoStateMachineController::Setup() {
  if (!initialState) return;
  currentState = initialState;
  ShowCurrentState();
  currentState->onEnter.Raise();
}

void MonoStateMachineController::Fire(std::string_view trigger) {
  if (!currentState) return;
  const auto way =
      currentState->transitions.Find([&](const MonoStateController::Transition& transition) {
        return transition.trigger == trigger;
      });
  if (!way || !way->destination || way->destination == currentState) return;
  // The current state changes before onExit is raised, so its listeners already see the
  // destination.
  std::exchange(currentState, way->destination)->onExit.Raise();
  ShowCurrentState();
  way->action.InvokeIfSet();
  way->destination->onEnter.Raise();
}

void MonoStateMachineController::ShowCurrentState() const {
  for (const auto& state : states) state->GetNode().SetActive(state == currentState);
}

}  // namespace tresk::navigation
