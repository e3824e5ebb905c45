#include "social/level_up/level_up_authority.h"

#include "navigation/authorities/authority_runner.h"
#include "platform/base/delay.h"
#include "social/counters/xp_user_panel.h"

namespace tresk::social {

navigation::AuthorityDirective LevelUpAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner& runner) {
  if (!XPUserPanel::LevelUpDue()) return navigation::AuthorityDirective::Continue;
  runner.HoldPassUntil(UntilCelebrated());
  return navigation::AuthorityDirective::Break;
}

// A celebration tells when it ends, so home's popups wait for it without a frame; experience on its
// way to a counter, which lands or waits at many places of the gains' queue, is looked at each.
Task<bool> LevelUpAuthority::UntilCelebrated() {
  while (XPUserPanel::LevelUpDue()) {
    if (XPUserPanel::Celebrating()) {
      co_await XPUserPanel::LevelUpCelebrated();
    } else {
      co_await NextFrame();
    }
  }
  co_return false;
}

}  // namespace tresk::social
