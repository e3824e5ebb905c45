/*
 * The two lists become a map on first use, and a change of state looks up both objects in it and
 * swaps which is active.
 */
#include "ui/animation/state_handler.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"

namespace tresk::ui {

// Has to come before the first `States()` call, since the map is built once.
void StateHandler::AddState(std::string name, Node object) {
  stateNames.Add(std::move(name));
  states.Add(std::move(object));
}

const OrderedMap<std::string, Node>& StateHandler::States() {
  if (states_) return *states_;
  states_.Emplace();
  for (int i = 0; i < stateNames.Count(); ++i) {
    states_->Set(stateNames[i], states[i]);
    states[i].SetActive(false);
  }
  return *states_;
}

void StateHandler::SetState(const std::string& newState) {
  ServiceLocator::Log()->Debug("Setting state for object {0} with state {1}", GetNode().Name(),
                               newState);
  // Makes the next line return, leaving `Awake` to show the object.
  if (!awoken_) currentState_ = newState;
  if (currentState_ == newState) return;

  // Both lookups come before any change, so an unknown name throws with the old state still shown.
  const Node shown = CurrentStateObject();
  const Node next = GetStateObject(newState);
  if (next != shown) {
    shown.SetActive(false);
    next.SetActive(true);
  }
  currentState_ = newState;
  onStateChanged.Raise(newState);
}

void StateHandler::Awake() {
  if (defaultState.empty()) defaultState = stateNames.First();
  if (currentState_.empty()) currentState_ = defaultState;
  CurrentStateObject().SetActive(true);
  awoken_ = true;
}

}  // namespace tresk::ui
