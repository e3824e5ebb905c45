#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/base/ordered_map.h"
#include "platform/engine/scene/component.h"

namespace tresk::ui {

/// Shows one of several objects, chosen by the name of a state. An unknown name throws
/// `KeyNotFoundError`.
class StateHandler : public Component {
 public:
  List<std::string> stateNames;
  /// In the same order; several names may share an object.
  List<Node> states;
  /// The first name when empty.
  std::string defaultState;
  Event<const std::string&> onStateChanged;

  /// For scenes: one more name and its object.
  void AddState(std::string name, Node object);

  const std::string& CurrentState() const { return currentState_; }
  Node CurrentStateObject() { return GetStateObject(currentState_); }
  Node GetStateObject(const std::string& state) { return States().At(state); }
  /// The first call hides every object.
  const OrderedMap<std::string, Node>& States();

  /// Before the component has woken, this only chooses the state that it wakes in.
  void SetState(const std::string& newState);

  void Awake() override;

 private:
  Optional<OrderedMap<std::string, Node>> states_;
  std::string currentState_;
  bool awoken_ = false;
};

}  // namespace tresk::ui
