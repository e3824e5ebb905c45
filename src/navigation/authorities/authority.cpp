/*
 * Listens for finished transitions while enabled, and signals a return home from a related panel.
 */
#include "navigation/authorities/authority.h"

#include "navigation/navigator.h"

namespace tresk::navigation {

void Authority::OnEnable() {
  if (RelatedPanelNames().IsEmpty()) return;
  transitions_ =
      ServiceLocator::Navigator()->OnEndTransition.Subscribe(this, &Authority::OnEndTransition);
}

void Authority::OnDisable() { transitions_.Cancel(); }

Task<> Authority::OnEndTransition(std::string from, std::string to) {
  if (to != kHomePanel || !RelatedPanelNames().Contains(from)) co_return;
  // Listeners may open a popup in response, so they hear of it only once navigation is unlocked.
  co_await ServiceLocator::Navigator()->WaitUntilUnlocked();
  OnTransitionEnd.Raise();
}

}  // namespace tresk::navigation
