#pragma once

#include "bots/search/tresk_move.h"
#include "platform/base/ref.h"

namespace tresk::bots {

class IBotState;
class ISTreskNode;

/// Scores a child while the search descends the tree; the highest is followed.
class IMCTSSelection {
 public:
  virtual ~IMCTSSelection() = default;
  virtual double UCT(const ISTreskNode& parent, const ISTreskNode& child,
                     double exploration) const = 0;
};

/// The mean reward, plus a bonus for a child that was often available and seldom chosen.
class BaseSelection final : public RefCounted, public IMCTSSelection {
 public:
  double UCT(const ISTreskNode& parent, const ISTreskNode& child,
             double exploration) const override;
};

/// As `BaseSelection`, with the mean reward scaled by the skew of the parent's move.
class RewardSkewSelection final : public RefCounted, public IMCTSSelection {
 public:
  double UCT(const ISTreskNode& parent, const ISTreskNode& child,
             double exploration) const override;
};

/// As `BaseSelection`, plus the skew of the parent's move, which fades with the child's visits.
class HeuristicSelection final : public RefCounted, public IMCTSSelection {
 public:
  double UCT(const ISTreskNode& parent, const ISTreskNode& child,
             double exploration) const override;
};

/// Picks the moves of a play-out.
class IMCTSSimulation {
 public:
  virtual ~IMCTSSimulation() = default;
  virtual TreskMove GetSimulationMove(IBotState& state, int iterations,
                                      int maxLegalMoves) const = 0;
  /// Draws whether the next play-out move of the compact search is the one with the best skew;
  /// otherwise it is any of the moves offered.
  virtual bool PlaysBest() const = 0;
};

/// Plays the move with the best skew with probability `hp`, in tenths, and otherwise any move.
class RandomHeuristicSimulation final : public RefCounted, public IMCTSSimulation {
 public:
  explicit RandomHeuristicSimulation(float hp) : heuristicProbability(hp) {}

  TreskMove GetSimulationMove(IBotState& state, int iterations, int maxLegalMoves) const override;
  bool PlaysBest() const override;

 private:
  float heuristicProbability;
};

}  // namespace tresk::bots
