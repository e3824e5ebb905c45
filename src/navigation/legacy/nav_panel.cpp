/*
 * Tracks whether the screen is visible, raises its events, and sends its navigation requests to
 * the shared navigator unless `blockNavigation` is set.
 */
#include "navigation/legacy/nav_panel.h"

#include "foundation/logging/simple_logger.h"
#include "navigation/navigator.h"

namespace tresk::navigation {

const Static<bool> NavPanel::blockNavigation;

Promise<> NavPanel::OnEnter() {
  ServiceLocator::Log()->Debug("OnEnter {0}", ID());
  // Set before the events, so that listeners already see the new state.
  visible = true;
  OnEnterPanel.RaiseGuarded();
  onEnterEvent.RaiseGuarded();
  return Promise<>::Fulfilled();
}

Promise<> NavPanel::OnExit() {
  ServiceLocator::Log()->Debug("OnExit {0}", ID());
  visible = false;
  OnExitPanel.RaiseGuarded();
  return Promise<>::Fulfilled();
}

Handle<Navigator> NavPanel::Navigator() { return ServiceLocator::Navigator(); }

void NavPanel::NavigateHere() {
  if (GetNode().ActiveSelf() && !*blockNavigation) Navigator()->Open(ID());
}

// Unlike the overload without parameters, this one opens the panel even when its object is
// inactive.
void NavPanel::NavigateHere(Ref<INavigationParameters> parameters) {
  if (*blockNavigation) return;
  Navigator()->Open(ID(), MakeRef<NavigationParametersWrapper>(std::move(parameters)));
}

void NavPanel::BackFromHere() {
  if (!*blockNavigation) Navigator()->BackFrom(ID());
}

void NavPanel::ToggleNavigation() {
  if (*blockNavigation) return;
  // Closes the panel only when it is the current one; a panel open beneath another is opened
  // again.
  if (Navigator()->CurrentPanel == ID()) {
    Navigator()->Back();
  } else {
    Navigator()->Open(ID());
  }
}

}  // namespace tresk::navigation
