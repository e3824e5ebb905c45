/*
 * Copies what the services hold for the signed-in player, so that a snapshot's getters no longer
 * depend on them.
 */
#include "data/user/tresk_user_snapshot.h"

#include "foundation/services/services.h"
#include "platform/base/numbers.h"

namespace tresk::data {

TreskUserSnapshot::TreskUserSnapshot(const TreskUser& user)
    : TreskUser(user), isCurrentUser_(user.IsCurrentUser()) {
  if (!isCurrentUser_) return;
  // Without the qualifier, each call would reach this class's own override and return the still
  // empty member.
  inventory_ = TreskUser::Inventory();
  userdata_ = TreskUser::UserData();
  rewards_ = TreskUser::Rewards();
  stats = user.Statistics();
  league.currentLeague =
      TryParseInt(userdata_.GetDataValue("league")).ValueOr(league.currentLeague);
}

LeagueUserData TreskUserSnapshot::League() const { return {.currentLeague = league.currentLeague}; }

}  // namespace tresk::data
