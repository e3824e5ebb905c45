/*
 * Forwards both totals to the rules' own sums, so no score arithmetic is kept on the end screen's
 * side.
 */
#include "match/end_game/end_game_extensions.h"

#include "rules/play/match_sums.h"

namespace tresk::match {

TeamValues EndGameExtensions::GetMatchScores(const rules::TreskEndGame& endGame) {
  return rules::MatchScoreSums(endGame);
}

TeamValues EndGameExtensions::GetMatchTreske(const rules::TreskEndGame& endGame) {
  return rules::MatchTreskeSums(endGame);
}

}  // namespace tresk::match
