/*
 * Gives navigation a neutral answer where a feature has bound no supplier: an empty user id, a
 * completed first-time flow, no celebration, no report. Suppliers are looked up anew at each call,
 * so one that is bound later counts from then on.
 */
#include "navigation/suppliers.h"

#include "platform/base/log.h"

namespace tresk::navigation {

std::string CurrentUserId() {
  const auto user = Supplied<INavigationUser>();
  return user ? user->UserId() : std::string();
}

bool FirstTimeFlowCompleted() {
  const auto flow = Supplied<IFirstTimeFlow>();
  return !flow || flow->FlowCompleted();
}

bool LevelUpShowing() {
  const auto celebration = Supplied<ILevelUpCelebration>();
  return celebration && celebration->Showing();
}

void ReportIssue(const std::string& type, const std::string& message) {
  RunGuarded([&] {
    if (const auto analytics = Supplied<INavigationAnalytics>()) {
      analytics->SendEvent_LogIssue(type, message);
    }
  });
}

void ReportVisit(const std::string& panelID) {
  RunGuarded([&] {
    const auto analytics = Supplied<INavigationAnalytics>();
    if (!analytics) return;
    // Only this event depends on a signed-in player; `NavigatedTo` is called either way.
    if (!CurrentUserId().empty()) analytics->SendEvent_NavigationOpenelement(panelID);
    analytics->NavigatedTo(panelID);
  });
}

}  // namespace tresk::navigation
