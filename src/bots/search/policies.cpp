/*
 * Scores children as the tree search descends and picks play-out moves. The three selections share
 * one exploration bonus and differ in how the skew of the parent's move enters. Every score
 * divides by the child's visits, so a child needs one visit before it is scored.
 */
#include "bots/search/policies.h"

#include <cmath>

#include "bots/search/bot_state.h"
#include "bots/search/tree_nodes.h"
#include "platform/base/random.h"

namespace tresk::bots {
namespace {

// The root has no move, so it gets the neutral factor 1.
double SkewOf(const ISTreskNode& node) { return node.Move ? node.Move->Skew : 1.0; }

// A child available 8 times and visited twice gets sqrt(2.08 / 2), about 1.02, times
// `exploration`.
double ExplorationBonus(const ISTreskNode& child, double exploration) {
  return exploration * std::sqrt(std::log(child.Available) / child.Visited);
}

}  // namespace

double BaseSelection::UCT(const ISTreskNode&, const ISTreskNode& child, double exploration) const {
  return child.Reward / child.Visited + ExplorationBonus(child, exploration);
}

double RewardSkewSelection::UCT(const ISTreskNode& parent, const ISTreskNode& child,
                                double exploration) const {
  return SkewOf(parent) * child.Reward / child.Visited + ExplorationBonus(child, exploration);
}

double HeuristicSelection::UCT(const ISTreskNode& parent, const ISTreskNode& child,
                               double exploration) const {
  return SkewOf(parent) / child.Visited +
         (child.Reward / child.Visited + ExplorationBonus(child, exploration));
}

TreskMove RandomHeuristicSimulation::GetSimulationMove(IBotState& state, int iterations,
                                                       int maxLegalMoves) const {
  const Moves moves = state.GetAvailableMoves(iterations, maxLegalMoves);
  if (!PlaysBest() || moves.empty()) return AnyOf(moves);
  return *std::ranges::max_element(moves, {}, &TreskMove::Skew);
}

bool RandomHeuristicSimulation::PlaysBest() const {
  // The draw is 0 to 9, so a probability of 0.25 becomes 2.5 and beats 0, 1 and 2: three draws in
  // ten.
  const auto draw = static_cast<float>(Random::Shared().Next(10));
  return heuristicProbability * 10 > draw;
}

}  // namespace tresk::bots
