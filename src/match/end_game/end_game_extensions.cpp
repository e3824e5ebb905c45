#include "match/end_game/end_game_extensions.h"

namespace tresk::match {

TeamValues EndGameExtensions::GetMatchScores(const rules::TreskEndGame& endGame) {
  TeamValues sums{};
  for (const rules::GameScore& hand : endGame.PreviousScores) {
    for (size_t team = 0; team < std::min(sums.size(), hand.TotalScores.size()); ++team) {
      sums[team] += hand.TotalScores[team];
    }
  }
  return sums;
}

TeamValues EndGameExtensions::GetMatchTreske(const rules::TreskEndGame& endGame) {
  TeamValues sums{};
  for (const rules::GameScore& hand : endGame.PreviousScores) {
    for (size_t team = 0; team < std::min(sums.size(), hand.teamScores.size()); ++team) {
      if (const auto& score = hand.teamScores[team]) sums[team] += score->Treske.Count();
    }
  }
  return sums;
}

}  // namespace tresk::match
