#pragma once

#include <array>

#include "rules/game_state.h"
#include "rules/score/game_score.h"

namespace tresk::rules {

class IScoreCalculator {
 public:
  virtual GameScore CalculateGameScore(const GameState& state) const = 0;

 protected:
  ~IScoreCalculator() = default;
};

/// Scores a hand, finished or not, from what each team has taken. It holds no state, so any thread
/// may use the one that `GetScoreCalculator` gives.
class ScoreCalculator final : public IScoreCalculator {
 public:
  static const IScoreCalculator& GetScoreCalculator();

  GameScore CalculateGameScore(const GameState& state) const override;

  static TeamScore CalculateTeamScore(const Zone& treske, const Zone& captured,
                                      const GameState& state);
  static std::array<int, kTeams> CalculateTotalScores(const TeamScore& team0,
                                                      const TeamScore& team1,
                                                      const GameState& state);

  /// The best card of each suit; empty when a suit is missing.
  static CardList GetPrimieraIds(const CardList& cards);
  /// The first card of the highest primiera value; -1 for no cards.
  static int GetPrimieraCardIdBySuit(const CardList& cards);
  /// The run of golds from the ace; empty when it is too short or the variant is off.
  static CardList GetNapolaIds(const CardList& cards, const GameState& state);

  /// The sum of the best card of each suit; -1 when a suit is missing.
  static int CalculatePrimiera(const CardList& cards);
  /// The highest primiera value; -1 for no cards.
  static int GetPrimieraValueBySuit(const CardList& cards);
  static int CalculateNapola(const CardList& cards, const GameState& state);
};

}  // namespace tresk::rules
