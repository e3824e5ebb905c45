/*
 * Shows and hides the question through the animator's "Visible" flag, where there is an animator,
 * and passes each answer on as an event without closing anything itself.
 */
#include "ftue/tutorials/tutorial_question_controller.h"

#include "platform/engine/animation/animator.h"

namespace tresk::ftue {

void TutorialQuestionController::Enter() {
  if (animator) animator->SetBool("Visible", true);
}

void TutorialQuestionController::Exit() {
  if (animator) animator->SetBool("Visible", false);
}

void TutorialQuestionController::AcceptTutorial() { OnTutorialAcceptance.Raise(); }

void TutorialQuestionController::RefuseTutorial() { OnTutorialRefusal.Raise(); }

}  // namespace tresk::ftue
