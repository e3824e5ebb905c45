#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tresk::navigation {

/// One state of a `MonoStateMachineController`. Its object is active while it is current.
class MonoStateController : public Component {
 public:
  struct Transition {
    std::string trigger;
    Handle<MonoStateController> destination;
    Action<> action;
  };

  List<Transition> transitions;
  Event<> onEnter;
  Event<> onExit;
};

/// Shows one of several objects, and moves between them on named triggers.
class MonoStateMachineController : public Component {
 public:
  /// Goes to the initial state.
  void Setup();
  /// Does nothing unless the current state has a way to another for that trigger.
  void Fire(std::string_view trigger);

  void Awake() override { Setup(); }

  List<Handle<MonoStateController>> states;
  Handle<MonoStateController> initialState;
  Handle<MonoStateController> currentState;

 private:
  void ShowCurrentState() const;
};

}  // namespace tresk::navigation
