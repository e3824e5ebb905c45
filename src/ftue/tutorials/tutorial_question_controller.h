#pragma once

#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Animator;
}

namespace tresk::ftue {

/// The first start's question: learn the game in the tutorial, or start playing. The start screen
/// shows it and listens to the two answers.
class TutorialQuestionController : public Component {
 public:
  void Enter();
  void Exit();
  void AcceptTutorial();
  void RefuseTutorial();

  Handle<Animator> animator;
  Event<> OnTutorialAcceptance;
  Event<> OnTutorialRefusal;
};

/// `ftue2023` words the question for the first match of the 2023 flow.
TutorialQuestionController& BuildTutorialQuestion(Node node, bool ftue2023);

}  // namespace tresk::ftue
