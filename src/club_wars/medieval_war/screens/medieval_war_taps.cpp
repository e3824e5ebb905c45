/*
 * Runs tap navigation as coroutines whose promises are dropped, so callers neither wait nor learn
 * the outcome. Each waits for the incoming screen, then gives up if the navigator is missing or
 * busy.
 */
#include "club_wars/medieval_war/screens/medieval_war_taps.h"

#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"

namespace tresk::club_wars {
namespace {

// Arguments come by value because the coroutine outlives the tap's call.
Promise<> OpenOnceIn(std::string panel, Ref<navigation::IPanelContext> context) {
  if (!co_await navigation::WaitUntilIn()) co_return;
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator || navigator->IsNavigating()) co_return;
  co_await Settled(navigator->Open(std::move(panel), std::move(context)));
}

Promise<> BackOnceIn() {
  if (!co_await navigation::WaitUntilIn()) co_return;
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator || navigator->IsNavigating()) co_return;
  co_await Settled(navigator->Back());
}

Promise<> CloseOnceIn(std::string panel) {
  if (!co_await navigation::WaitUntilIn()) co_return;
  const auto navigator = ServiceLocator::Navigator();
  // Compared after the wait, since Back takes no panel name and the top may have changed
  // meanwhile.
  if (!navigator || navigator->IsNavigating() || navigator->CurrentPanel != panel) co_return;
  co_await Settled(navigator->Back());
}

}  // namespace

void OpenFromTap(std::string panel, Ref<navigation::IPanelContext> context) {
  // Qualified, so the context's type can't draw in overloads from navigation.
  club_wars::OpenOnceIn(std::move(panel), std::move(context));
}

void BackFromTap() { BackOnceIn(); }

void CloseFromTap(std::string panel) { CloseOnceIn(std::move(panel)); }

}  // namespace tresk::club_wars
