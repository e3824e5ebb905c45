/*
 * Turns the rules' result, which names the winning team, into won, lost or drawn for the player's
 * team, and names the fields under which it is sent.
 */
#include "cloud/records/match_result.h"

#include "platform/base/archive.h"

namespace tresk::cloud {

void CloudOpsMatchResult::Fields(Archive& field) {
  field("r", r);
  field("teamId", teamId);
  field("result", result);
  field("primiera", primiera);
  field("golds", golds);
  field("goldSeven", goldSeven);
  field("goldKing", goldKing);
  field("cards", cards);
  field("napola", napola);
  field("maxNapolaH", maxNapolaH);
  field("treske", treske);
  field("maxTreskeH", maxTreskeH);
  field("handsPlayed", handsPlayed);
  field("handsWon", handsWon);
  field("totalPoints", totalPoints);
  field("matchScore", matchScore);
  field("drawn", drawn);
}

void CloudOpsMatchInfo::Fields(Archive& field) {
  field("treskone", treskone);
  field("players", players);
  field("playMode", playMode);
  field("aiLevel", aiLevel);
}

CloudOpsMatchResult::CloudOpsMatchResult(rules::MatchResult r, int teamId) : r(r), teamId(teamId) {
  using enum rules::MatchResult;
  // Keeps the default `Unfinished`; going on would make it `Lost`.
  if (r == Unfinished) return;
  // Any `teamId` but 0 counts as team 1. `Won1` is thus a win for team 1 and a loss for team 0.
  const bool won = r == (teamId == 0 ? Won0 : Won1);
  result = r == Draw ? CloudMatchResult::Draw
           : won     ? CloudMatchResult::Won
                     : CloudMatchResult::Lost;
}

}  // namespace tresk::cloud
