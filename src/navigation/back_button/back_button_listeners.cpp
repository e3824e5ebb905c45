#include "navigation/back_button/back_button_listeners.h"

#include "foundation/logging/simple_logger.h"
#include "navigation/legacy/nav_panel.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"

namespace tresk::navigation {

void BackButtonNavigationListener::OnBackAction() {
  onNavigateBack.Raise();
  ServiceLocator::Navigator()->Back();
}

void BackButtonQuitter::OnBackAction() { AskOnceIn(); }

// A press while home is still coming in, as just after going back to it, waits until it is in,
// where the navigator would refuse the popup and the press would be lost.
Promise<> BackButtonQuitter::AskOnceIn() {
  if (!co_await WaitUntilIn()) co_return;
  const std::string& current = ServiceLocator::Navigator()->CurrentPanel;
  if (home ? current != home->ID() : current != kHomePanel && current != kLegacyHomePanel) {
    co_return;
  }
  if (popup) co_return popup->NavigateHere();
  co_await ServiceLocator::Navigator()->Open(popupID);
}

void BackButtonBlocker::Update() {
  const auto manager = ServiceLocator::BackButtonManager();
  if (!manager || manager->IsActive(this)) return;
  Unregister();
  Register();
}

void HomeBackButtonIcon::SetIcon() {
  const List<std::string> history = ServiceLocator::Navigator()->HistoryStack();
  if (history.IsEmpty())
    ServiceLocator::Log()->Warning("[HomeBackButtonIcon] The history is empty");
  SetIcon(history.LastOrDefault());
}

void HomeBackButtonIcon::SetIcon(std::string_view destination) { Show(destination == kHomePanel); }

void HomeBackButtonIcon::OnEnable() {
  if (mode == Mode::Auto) return SetIcon();
  Show(mode == Mode::ForceHome);
}

void HomeBackButtonIcon::Show(bool home) const {
  homeIcon.SetActive(home);
  backIcon.SetActive(!home);
}

}  // namespace tresk::navigation
