/*
 * Finds the signed-in player's row in a leaderboard, for the panel context and other callers.
 */
#include "competitions/leagues/league_contexts.h"

#include "navigation/suppliers.h"
#include "platform/base/format.h"

namespace tresk::competitions {

Optional<TreskLeagueLeaderboardEntry> OwnRowOf(const LeagueLeaderboard& leaderboard) {
  const std::string userId = navigation::CurrentUserId();
  // Signed out, there is no row to look for; this also keeps rows without a user id from matching.
  if (userId.empty()) return {};
  for (const auto& row : leaderboard) {
    if (row.userId == userId) return row;
  }
  return {};
}

std::string LeagueChampionsPanelContextProviderArgs::ToString() const {
  return Format("league {0}", League);
}

Optional<TreskLeagueLeaderboardEntry> LeaguesPanelContext::OwnRow() const {
  return OwnRowOf(Leaderboard);
}

}  // namespace tresk::competitions
