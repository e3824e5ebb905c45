/*
 * Names the archived fields of the ranking rows, with the inherited fields listed before a row's
 * own.
 */
#include "clubs/model/leaderboard_entries.h"

#include "data/user/tresk_user.h"

namespace tresk::clubs {

void TreskLeaderboardEntry::Fields(Archive& field) {
  field("userId", userId);
  field("score", score);
  field("rank", rank);
  field("user", user);
}

void TreskLeaderboardPrizeEntry::Fields(Archive& field) {
  TreskLeaderboardEntry::Fields(field);
  field("prizes", prizes);
}

void TreskLeaderboardPrizeEntryWithExclusion::Fields(Archive& field) {
  TreskLeaderboardPrizeEntry::Fields(field);
  field("excluded", excluded);
}

void TreskLeaderboardPrizeEntryWithExclusionAndWithInTeam::Fields(Archive& field) {
  // Goes to the prize row, which is the direct base, so excluded has to be listed here as well.
  TreskLeaderboardPrizeEntry::Fields(field);
  field("excluded", excluded);
  field("inTeam", inTeam);
}

}  // namespace tresk::clubs
