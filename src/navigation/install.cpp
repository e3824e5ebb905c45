/*
 * Registers the navigator and the back button manager as services, and offers the open panels and
 * an `open` command to the rest of the app. The navigator is provided to the locator first, then
 * given its registrations, and its transitions are passed on to analytics.
 */
#include "navigation/install.h"

#include "navigation/back_button/back_button_manager.h"
#include "navigation/navigation_analytics.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/driver/driver.h"

namespace tresk::navigation {
namespace {

void SetUpNavigator(Navigator& navigator) {
  ServiceLocator::Provide<Navigator>(navigator);
  detail::ApplyRegistrations(navigator);
  // The screen that comes in is built, and its pictures drawn, while the one that it replaces
  // leaves.
  navigator.loadSceneBeforeExit = true;
  navigator.OnTransition.Subscribe(Shared<NavigationAnalyticsProvider>(),
                                   &NavigationAnalyticsProvider::OnEnterPanel);
}

// Gives an empty list while the locator has no navigator, as `Holder` gives an empty string.
List<std::string> OpenPanels() {
  const auto navigator = ServiceLocator::Navigator();
  return navigator ? navigator->GetCurrentVisiblePanels() : List<std::string>();
}

std::string Holder() {
  const auto navigator = ServiceLocator::Navigator();
  return navigator ? navigator->Holder() : std::string();
}

}  // namespace

void Install(AppBuilder& app) {
  app.AddService<Navigator>(SetUpNavigator);
  ServiceLocator::AddService<BackButtonManager>(app);
  app.Add(OpenPanelsSource{OpenPanels, Holder});
  app.Add(DriverCommand{"open", "PANEL: opens one that no button leads to",
                        [](Driver& driver, const std::string& id) {
                          ServiceLocator::Navigator()->Open(
                              id, NavigationArgs{.chainNavigation = true});
                          // The result of `Open` is dropped above, so this wait is what holds back
                          // the answer until the panel is there.
                          driver.WaitFor(id);
                          return Json();
                        }});
}

}  // namespace tresk::navigation
