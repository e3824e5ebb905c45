#pragma once

#include "bots/search/imcts_bot.h"
#include "bots/search/policies.h"
#include "platform/base/random.h"

namespace tresk::bots {

class SearchState;

/// The tables' strongest bot. It takes an obvious prize at once; otherwise it grows one tree of
/// moves over many random deals of the cards it cannot see, and plays the most visited.
class ISMCTSBot final : public IMCTSBot {
 public:
  /// With `dynamicIterations`, `i` counts per card in hand. Empty policies become the plain ones.
  ISMCTSBot(int i, double e, Ref<IMCTSSelection> sel, Ref<IMCTSSimulation> sim,
            bool dynamicIterations, int maxLegalMoves);

  Optional<rules::PlayCard> CalculateMove(int player, rules::Game& game) override;
  /// The move, when it is obvious or forced. Sorts the hand, golds first.
  static Optional<rules::PlayCard> ShortCut(int player, rules::Game& game);
  /// Out of range when not one iteration ran.
  rules::PlayCard Search(int player, rules::Game& game);
  /// The same search played through the rules engine, move by move: far slower, and the reference
  /// that `Search` agrees with move for move, seed for seed.
  rules::PlayCard SearchOnRules(int player, rules::Game& game);

  /// Orders golds before the other cards.
  static int GoldCompare(int a, int b) { return rules::IsGold(b) - rules::IsGold(a); }

 private:
  struct Buffers;

  template <class Iteration>
  rules::PlayCard RunSearch(int player, rules::Game& game, Iteration iterate);
  void Iterate(ISTreskNode& root, SearchState& state, int iteration, Buffers& buffers);
  /// As `RandomHeuristicSimulation::GetSimulationMove` chooses, from the same draws.
  SearchMove PlayOutMove(SearchState& state, int iteration, std::vector<SearchMove>& moves);
  void Iterate(ISTreskNode& root, IBotState& state, int iteration);

  Random random;
  Ref<IMCTSSelection> selection;
  Ref<IMCTSSimulation> simulation;
  bool dynamicIterations;
  int maxLegalMoves;
};

}  // namespace tresk::bots
