#pragma once

#include "bots/statistic/move_evaluator.h"

namespace tresk::bots {

/// The terms that the evaluators with a history share, and their measure of risk.
class WeightedMoveEvaluator : public MoveEvaluator {
 public:
  WeightedMoveEvaluator(rules::GameState& state, const BenefitPoints& benefit,
                        const rules::GameHistory& history);

  float CalculateRisk(const Move& move) const override;
  /// Whether spending, or keeping, an ace that takes all pays here.
  float AceUsage(int card, const rules::CardList& takens) const;

 protected:
  /// The points of a capture in team play; `prizes` are the cards worth the gold seven's weights.
  float TeamCapturePoints(int card, const rules::CardList& takens, rules::CardSet prizes) const;
  float OpenTableTerm(const rules::CardList& takens) const;
  float NapolaTerm(int card, const rules::CardList& takens) const;
  float GiveTreskTerm(int card) const;
  bool OpponentPlayedGoldAce() const;

 private:
  bool haveAce;
  int playedAces;
  int playedGoldAce;  // by whom, or -1
};

/// For the basic two-seat game.
class ClassicMoveEvaluator final : public WeightedMoveEvaluator {
 public:
  using WeightedMoveEvaluator::WeightedMoveEvaluator;
  float EvaluatePoints(int card, const rules::CardList& takens) const override;
  float EvaluatePointsSingleCard(int card) const override;
};

/// For team play: it minds the pairing of ranks and the game of the sevens.
class TreskoneMoveEvaluator : public WeightedMoveEvaluator {
 public:
  using WeightedMoveEvaluator::WeightedMoveEvaluator;
  float EvaluatePoints(int card, const rules::CardList& takens) const override;
  float EvaluatePointsSingleCard(int card) const override;
};

/// Team play, plus the king of golds and whichever variants are on.
class GenericMoveEvaluator final : public TreskoneMoveEvaluator {
 public:
  using TreskoneMoveEvaluator::TreskoneMoveEvaluator;
  float EvaluatePoints(int card, const rules::CardList& takens) const override;
};

/// Plays as if every variant were on.
class BizarreMoveEvaluator final : public WeightedMoveEvaluator {
 public:
  using WeightedMoveEvaluator::WeightedMoveEvaluator;
  float EvaluatePoints(int card, const rules::CardList& takens) const override;
  float EvaluatePointsSingleCard(int card) const override;
  float CalculateRisk(const Move& move) const override;
};

/// Needs no history, and goes mostly by fixed rules rather than weights.
class OldMoveEvaluator final : public MoveEvaluator {
 public:
  OldMoveEvaluator(rules::GameState& state, const BenefitPoints& benefit)
      : MoveEvaluator(state, benefit, nullptr) {}

  float EvaluatePoints(int card, const rules::CardList& takens) const override;
  float EvaluatePointsSingleCard(int card) const override;
  float CalculateRisk(const Move& move) const override;

 private:
  bool IsSafeToLay(int card) const;
  rules::Ranks MostFrequentRank() const;
};

}  // namespace tresk::bots
