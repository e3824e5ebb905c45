/*
 * Adds up the hands of a match team by team, for points and for sweeps: hands of 5:3 and 4:6 give
 * 9:9.
 */
#include "rules/play/match_sums.h"

#include <algorithm>

namespace tresk::rules {

std::array<int, 2> MatchScoreSums(const TreskEndGame& endGame) {
  std::array<int, 2> sums{};
  for (const GameScore& hand : endGame.PreviousScores) {
    // A decoded score may hold fewer than two teams; one that is missing adds nothing.
    for (size_t team = 0; team < std::min(sums.size(), hand.TotalScores.size()); ++team) {
      sums[team] += hand.TotalScores[team];
    }
  }
  return sums;
}

std::array<int, 2> MatchTreskeSums(const TreskEndGame& endGame) {
  std::array<int, 2> sums{};
  for (const GameScore& hand : endGame.PreviousScores) {
    for (size_t team = 0; team < std::min(sums.size(), hand.teamScores.size()); ++team) {
      if (const auto& score = hand.teamScores[team]) sums[team] += score->Treske.Count();
    }
  }
  return sums;
}

}  // namespace tresk::rules
