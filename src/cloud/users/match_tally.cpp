/*
 * Adds up a finished match hand by hand, counting each into the result and into the player's
 * all-time records. The hands must come in order, as the row of wins runs on from one to the next,
 * and from earlier matches.
 */
#include "cloud/users/match_tally.h"

#include <algorithm>

#include "rules/cards/card.h"

namespace tresk::cloud {
namespace {

void EnterInRecords(const rules::TeamScore& mine, bool won, data::TreskStatistics& total) {
  // Counts the wins up to this hand, so a loss or a draw sets it back to 0, while the flags below
  // stay set. From 2, a win gives 3 and sets Win3Row.
  total.MaxWinRow = won ? total.MaxWinRow + 1 : 0;
  if (total.MaxWinRow >= 3) total.Win3Row = 1;
  if (total.MaxWinRow >= 5) total.Win5Row = 1;
  if (total.MaxWinRow >= 10) total.Win10Row = 1;
  total.MaxTreskeH = std::max(total.MaxTreskeH, mine.Treske.Count());
  total.MaxNapolaPoints = std::max(total.MaxNapolaPoints, mine.Napola.Count());
}

void AddCategories(const rules::TeamScore& mine, const rules::TeamScore& theirs,
                   CloudOpsMatchResult& result) {
  // Each comparison adds 1 or 0, and a tie adds nothing.
  result.cards += mine.Cards.Count() > theirs.Cards.Count();
  result.golds += mine.Golds.Count() > theirs.Golds.Count();
  result.primiera += GetPrimieraScore(mine.Primiera) > GetPrimieraScore(theirs.Primiera);
  result.goldSeven += mine.GoldSeven;
  result.goldKing += mine.GoldKing;
  result.treske += mine.Treske.Count();
  result.napola += mine.Napola.Count();
}

}  // namespace

int GetPrimieraScore(const rules::CardList& primieraCards) {
  int score = 0;
  for (const int id : primieraCards) score += rules::Card::Get(id).PrimieraValue();
  return score;
}

CloudOpsMatchResult TallyMatch(const rules::TreskEndGame& endMatch, int myTeam, int opponentTeam,
                               data::TreskStatistics& total) {
  CloudOpsMatchResult result(endMatch.Result, myTeam);
  for (const rules::GameScore& hand : endMatch.PreviousScores) {
    const rules::TeamScore& mine = *hand.teamScores.at(myTeam);
    // Totals of 11 to 8 give a lead of 3, a hand won; 8 to 8 gives 0, a draw.
    const int lead = hand.TotalScores.at(myTeam) - hand.TotalScores.at(opponentTeam);
    ++result.handsPlayed;
    result.handsWon += lead > 0;
    result.drawn += lead == 0;
    for (const int team : {0, 1}) result.matchScore[team] += hand.TotalScores.at(team);
    AddCategories(mine, *hand.teamScores.at(opponentTeam), result);
    EnterInRecords(mine, lead > 0, total);
  }
  // Read after the loop to include this match, though the highs may stem from an earlier one.
  result.maxTreskeH = total.MaxTreskeH;
  result.maxNapolaH = total.MaxNapolaPoints;
  result.totalPoints = result.matchScore[myTeam];
  return result;
}

}  // namespace tresk::cloud
