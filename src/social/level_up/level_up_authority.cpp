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

Task<bool> LevelUpAuthority::UntilCelebrated() {
  co_await PollUntil(kNoOwner, [] { return !XPUserPanel::LevelUpDue(); });
  co_return false;
}

}  // namespace tresk::social
