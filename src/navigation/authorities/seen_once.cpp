/*
 * Opens a popup as home is entered unless the account already bears its mark, which the popup
 * itself writes, so the authority and its popup must carry the same `fakeRewardId`.
 */
#include "navigation/authorities/seen_once.h"

#include "navigation/suppliers.h"

namespace tresk::navigation {

const Static<bool> SeenOnceAuthority::seen;

AuthorityDirective SeenOnceAuthority::Execute(const EnterHomePanelEntryPoint&, AuthorityRunner&) {
  const auto user = Supplied<INavigationUser>();
  // One flag serves all such authorities, so a second popup waits for another run.
  if (*seen || !user || !user->OpenAppWasDone()) return AuthorityDirective::Continue;
  const bool joinedLater = !joinedBeforeVersion.empty() && !user->JoinedBefore(joinedBeforeVersion);
  if (joinedLater || user->RewardCount(fakeRewardId) >= 1) return AuthorityDirective::Continue;
  popup->NavigateHere();
  *seen = true;
  return AuthorityDirective::Break;
}

void SeenOncePopup::SetSeen() { Supplied<INavigationUser>()->RedeemReward(fakeRewardId); }

Promise<> SeenOncePopup::OnExit() {
  if (setSeenOnExit) SetSeen();
  return AnimatedNavPanel::OnExit();
}

}  // namespace tresk::navigation
