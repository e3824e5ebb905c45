/*
 * Ties the balloons' sorting override to two transitions of one navigation panel. The override
 * goes off as the panel starts to come in and returns only once it has fully gone, so the panel
 * covers the balloons during both animations.
 */
#include "match/tutorial/tutorial_balloon_workaround.h"

#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/engine/canvas/canvas.h"

namespace tresk::match {

using navigation::TransitionType;

void TutorialBalloonWorkaround::OnEnable() {
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator || navPanel.empty()) return;
  navigator->AddPanelTransitionEvent(navPanel, TransitionType::START_TRANSITION_TO,
                                     {this, &TutorialBalloonWorkaround::OnEnter});
  navigator->AddPanelTransitionEvent(navPanel, TransitionType::END_TRANSITION_FROM,
                                     {this, &TutorialBalloonWorkaround::OnExit});
}

// Removes by panel, transition and owner, so navPanel must still hold the name that OnEnable
// subscribed with; otherwise the handlers stay registered for this component.
void TutorialBalloonWorkaround::OnDisable() {
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator || navPanel.empty()) return;
  navigator->RemovePanelTransitionEvent(navPanel, TransitionType::START_TRANSITION_TO, this);
  navigator->RemovePanelTransitionEvent(navPanel, TransitionType::END_TRANSITION_FROM, this);
}

void TutorialBalloonWorkaround::OnEnter() {
  for (const auto& canvas : balloons) {
    if (canvas) canvas->overrideSorting = false;
  }
}

void TutorialBalloonWorkaround::OnExit() {
  for (const auto& canvas : balloons) {
    if (canvas) canvas->overrideSorting = true;
  }
}

}  // namespace tresk::match
