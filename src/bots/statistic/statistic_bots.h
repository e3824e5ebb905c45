#pragma once

#include <memory>
#include <vector>

#include "bots/bot.h"
#include "bots/statistic/move_evaluator.h"

namespace tresk::bots {

/// Chooses without searching: an evaluator gives each move its points and the risk it leaves, and
/// two thresholds, shares of the highest of each, filter the moves.
class StatisticBot : public InstantBot {
 public:
  StatisticBot(float p, float r, const BenefitPoints& b)
      : benefit(b), points(AsThreshold(p)), risk(AsThreshold(r)) {}

  Optional<rules::PlayCard> CalculateMove(int playerId, rules::Game& game) override;

  // A threshold outside (0, 1] becomes 1.
  float PointsThreshold() const { return points; }
  void SetPointsThreshold(float value) { points = AsThreshold(value); }
  float RiskThreshold() const { return risk; }
  void SetRiskThreshold(float value) { risk = AsThreshold(value); }

  /// Reorders `moves`, which is not empty.
  static Move GetBestMove(float pointThreshold, float riskThreshold, std::vector<Move>& moves);

 protected:
  virtual std::unique_ptr<MoveEvaluator> GetMoveEvaluator(rules::Game& game) const = 0;

  const BenefitPoints benefit;

 private:
  static float AsThreshold(float value) { return value > 0 && value <= 1 ? value : 1; }

  float points;
  float risk;
};

/// The statistic bot with the generic evaluator, and three tuned profiles.
class StatisticRiskBot final : public StatisticBot {
 public:
  using StatisticBot::StatisticBot;

  static Ref<StatisticRiskBot> CreateBot(float points, float risk, const BenefitPoints& benefits);
  static Ref<StatisticRiskBot> ReadyForTreskone();
  static Ref<StatisticRiskBot> ReadyForClassic();
  static Ref<StatisticRiskBot> ReadyForBizarre();

 private:
  std::unique_ptr<MoveEvaluator> GetMoveEvaluator(rules::Game& game) const override;
};

/// The statistic bot with the old evaluator. It opens a `Treskone` hand with the rank that it holds
/// most often.
class OldStatisticBot final : public StatisticBot {
 public:
  using StatisticBot::StatisticBot;

  static Ref<OldStatisticBot> CreateBot(float points, float risk, const BenefitPoints& benefits);

  Optional<rules::PlayCard> CalculateMove(int playerId, rules::Game& game) override;

  bool Old = false;

 private:
  std::unique_ptr<MoveEvaluator> GetMoveEvaluator(rules::Game& game) const override;
};

}  // namespace tresk::bots
