/*
 * Turns a table's search into a matchmaking group and query, and rebuilds table arguments from a
 * group's match code. The remote rules and the current user decide the league and version
 * conditions. A named adversary or friend then narrows the search to one user, while an open
 * search may shut out fellow club members.
 */
#include "multiplayer/tresk/tresk_korvex_args_converter.h"

#include "cloud/i_user_manager.h"
#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "match/join/match_args.h"
#include "multiplayer/session/errors.h"
#include "platform/engine/application/application.h"

namespace tresk::multiplayer {
namespace {

using enum QueryFragmentType;

/// Whom the player wants to meet: anyone, a challenged adversary, or a friend.
enum GameMode { kAnyone = 0, kAdversary = 1, kFriend = 2 };

// The strict rule wins when both flags are on. With neither, the league is still added to the
// query, but no operator is given with it.
void AddLeague(MatchmakerQuery& query, const data::TreskMatchmakingQuery& rules, double league) {
  if (rules.leagueSameEnabled) {
    query.WithNumericParameterOperator("league", league, {league}, QueryFragmentOperator::Eq, Must);
  } else if (rules.leagueCloseEnabled) {
    query.WithNumericParameterWithinDelta("league", league,
                                          static_cast<double>(rules.leagueCloseDelta));
  } else {
    query.AddNumericParameters("league", league);
  }
}

}  // namespace

std::pair<std::string, MatchmakerQuery> TreskKorvexArgsConverter::Convert(
    const Ref<MatchArgs>& args) {
  const auto table = args.As<match::KorvexMatchArgs>();
  if (!table) throw MatchmakingException("The search has no table's arguments");

  const auto config = data::RemoteConfig()->SyncTreskMatchmakingConfig();
  // Without a remote configuration, the rules are those of a default-constructed record.
  const auto rules = config ? config->query : data::TreskMatchmakingQuery();
  const auto user = ServiceLocator::UserManager()->CurrentUser();

  MatchmakerQuery query;
  query.WithPlayers(2, table->NumberOfPlayers);
  // The player generator reads each name back under this same key, so the two must change
  // together.
  query.AddStringParameters("displayName", user->DisplayName());
  AddLeague(query, rules, user->League().CurrentLeague());
  if (rules.versionEnabled) {
    query.WithMatchingString("version", std::string(Application::Version()));
  }

  // An adversary takes precedence when both are set. In an open search this is the empty friend
  // field, which is why each use below checks the mode first.
  const auto& meet = !table->JoinAdversary.empty() ? table->JoinAdversary : table->JoinFriend;
  const int mode = !table->JoinAdversary.empty() ? kAdversary
                   : !table->JoinFriend.empty()  ? kFriend
                                                 : kAnyone;
  query.WithNumericParameterOperator("gameMode", mode, {static_cast<double>(mode)},
                                     QueryFragmentOperator::Eq, Must);
  if (mode == kAdversary) query.AddStringParameters("joinAdversary", meet);
  if (mode == kFriend) query.AddStringParameters("joinFriend", meet);
  if (mode != kAnyone) query.AddQuery("userId", meet, Must);

  if (!table->TeamId.empty()) {
    query.AddStringParameters("clubId", table->TeamId);
    // Only an open search excludes the club, so a challenge or invitation can still reach a fellow
    // member. The disabling flag overrides the enabling one.
    if (mode == kAnyone && rules.notClubMembersEnabled && !rules.notClubMembersDisabled) {
      query.AddQuery("clubId", table->TeamId, Exclude);
    }
  }
  return {table->MatchmakingGroup, query};
}

// Only the last character counts: a code ending in "12" gives two seats, and an empty code gives
// four.
Ref<MatchArgs> TreskKorvexArgsConverter::Revert(const std::string& matchCode) {
  const int players = matchCode.ends_with("2") ? 2 : 4;
  return MakeRef<match::KorvexMatchArgs>(matchCode, players, players, "", "", "");
}

}  // namespace tresk::multiplayer
