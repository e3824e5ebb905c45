/*
 * Chooses a move by shortcut or by a tree search over random deals. `CalculateMove` returns an
 * obvious or forced move at once; otherwise `RunSearch` takes its turn and repeats an iteration
 * that descends one shared tree, adds a node, plays the deal out and updates the nodes back to the
 * root. The iteration exists on the compact `SearchState` and on the rules engine, and both must
 * draw the same random numbers in the same order to give the same move.
 */
#include "bots/search/ismcts_bot.h"

#include "bots/legal_moves.h"
#include "bots/search/is_tresk_bot_state.h"
#include "bots/search/search_state.h"
#include "bots/search/tree_nodes.h"
#include "rules/cards/insertion_sort.h"

namespace tresk::bots {

using namespace rules;

namespace {

/// The first capture that wins a card that scores on its own, or sweeps the table.
Optional<PlayCard> ObviousCapture(GameState& state, int player) {
  CardSet prizes = CardSet::Of(kGoldSeven);
  if (state.GameMode.GoldKing) prizes |= CardSet::Of(kGoldKing);
  // The order of the hand decides between several prizes, and `ShortCut` has just put the golds
  // first.
  for (const int card : state.ZoneById(player).Cards) {
    for (const CardList& takens : state.GetPossibilities(card)) {
      if (CardsOf(card, takens).Intersects(prizes) || state.WillBeTresk(card, takens)) {
        return PlayCard{player, card, takens};
      }
    }
  }
  return {};
}

}  // namespace

ISMCTSBot::ISMCTSBot(int i, double e, Ref<IMCTSSelection> sel, Ref<IMCTSSimulation> sim,
                     bool dynamicIterations, int maxLegalMoves)
    : IMCTSBot(i, e),
      random(Random::Shared().Fork()),
      selection(std::move(sel)),
      simulation(std::move(sim)),
      dynamicIterations(dynamicIterations),
      maxLegalMoves(maxLegalMoves) {
  if (!selection) selection = MakeRef<BaseSelection>();
  if (!simulation) simulation = MakeRef<RandomHeuristicSimulation>(0.0f);
}

Optional<PlayCard> ISMCTSBot::CalculateMove(int player, Game& game) {
  if (const auto move = ShortCut(player, game)) return move;
  return Search(player, game);
}

Optional<PlayCard> ISMCTSBot::ShortCut(int player, Game& game) {
  GameState& state = game.GameState;
  CardList& hand = state.ZoneById(player).Cards;
  InsertionSort(hand, [](int a, int b) { return GoldCompare(a, b) < 0; });

  if (const auto capture = ObviousCapture(state, player)) return capture;
  if (hand.Count() == 1 &&
      (state.Table().Cards.IsEmpty() || state.GetPossibilities(hand.First()).size() == 1)) {
    return FirstCaptureMove(state, player, hand.First());
  }
  return {};
}

/// The lists that every step of a search refills.
struct ISMCTSBot::Buffers {
  SearchMoves moves;
  std::vector<int> untried;
};

PlayCard ISMCTSBot::Search(int player, Game& game) {
  const SearchState start(game.GameState);
  Buffers buffers;
  const PlayCard best = RunSearch(player, game, [&](ISTreskNode& root, int iteration) {
    // `start` is read from the game once; every iteration plays on its own copy, so no deal
    // carries over into the next.
    SearchState deal = start;
    deal.Redeal();
    Iterate(root, deal, iteration, buffers);
  });
  // The compact moves keep captured cards as a set, so the list to return is looked up in the live
  // game by card and set.
  const CardSet takens = best.TakenCards.ToSet();
  return {player, best.PlayedCard,
          SearchState::ListedTakens(game.GameState, best.PlayedCard, takens)};
}

PlayCard ISMCTSBot::SearchOnRules(int player, Game& game) {
  const ISTreskBotState state(&game, *simulation);
  return RunSearch(player, game, [&](ISTreskNode& root, int iteration) {
    Iterate(root, *state.CloneAndRandomize(), iteration);
  });
}

template <class Iteration>
PlayCard ISMCTSBot::RunSearch(int player, Game& game, Iteration iterate) {
  const auto turn = BeginSearch();
  ISTreskNode root = ISTreskNodeTreeCreator::GenerateRootNode(*selection);
  // With 1000 iterations and 8 cards in the current hand, the dynamic budget is 8000.
  const int budget = Iterations * (dynamicIterations ? game.GameState.CurrentHand().Count() : 1);
  // `stop` is read between iterations only, so one that has started still reaches its update.
  // Stopped before the first, the root has no child and `GetBestMove` fails.
  for (int i = 1; i <= budget && !stop; ++i) {
    iterate(root, i);
    iterationsExecuted = i;
  }
  const TreskMove& best = root.GetBestMove();
  return {player, best.PlayedCard, best.Takens};
}

void ISMCTSBot::Iterate(ISTreskNode& root, SearchState& state, int iteration, Buffers& buffers) {
  auto& [moves, untried] = buffers;
  // Descend until a move is untried, and grow the tree by that move.
  ISTreskNode* node = &root;
  while (true) {
    state.ListMoves(iteration, maxLegalMoves, moves);
    if (moves.empty()) break;
    // Deals differ, so a node may have children that are illegal in this one; the legal moves are
    // therefore passed to both calls. `untried` holds indexes into `moves`, which must not be
    // refilled before the draw below.
    node->GetUntriedMove(moves, untried);
    if (untried.empty()) {
      node = &node->SelectChild(moves, Exploration);
    } else {
      const SearchMove& move = moves[untried[random.Next(static_cast<int>(untried.size()))]];
      node = &node->AddChild({{move.card, CardList(move.takens), move.seat, move.skew}},
                             state.PlayerToMove());
    }
    state.Play(node->Move->PlayerId, node->Move->PlayedCard, node->Takens());
    if (!untried.empty()) break;
  }
  while (!state.IsTerminal()) {
    const SearchMove move = PlayOutMove(state, iteration, moves);
    state.Play(move.seat, move.card, move.takens);
  }
  // Results are indexed by team, and one side's lead is the other's deficit: a lead of 3 gives 3
  // and -3.
  const int lead = state.LeadOfTeam0();
  const std::array results{static_cast<double>(lead), static_cast<double>(-lead)};
  for (; node; node = node->Parent) node->Update(results);
}

SearchMove ISMCTSBot::PlayOutMove(SearchState& state, int iteration, SearchMoves& moves) {
  // The draw comes first, as no listing draws, so that skews are reckoned only where they count.
  const bool playsBest = simulation->PlaysBest();
  if (!playsBest && state.HandCount() <= maxLegalMoves) {
    // A draw among all the moves needs only their number, and then the one drawn; each card
    // has a move at least, so a hand larger than the cut is cut.
    const int count = state.CountPlainMoves();
    if (count == 0) throw ArgumentOutOfRangeError("moves", "There is no legal move");
    // With 3 cards in hand and a cut of 4, a count of 4 ends here with one draw; a count of 6 goes
    // on to be listed, weighed and cut to the best 4.
    if (count <= maxLegalMoves) return state.PlainMove(Random::Shared().Next(count));
  }
  if (playsBest && state.HandCount() > 0 && maxLegalMoves > 0)
    return state.BestPlainMove(iteration);
  state.ListPlainMoves(moves);
  const int offered = std::min(static_cast<int>(moves.size()), std::max(maxLegalMoves, 0));
  if (offered == 0) throw ArgumentOutOfRangeError("moves", "There is no legal move");
  if (!playsBest && offered == std::ssize(moves)) return moves[Random::Shared().Next(offered)];
  state.Skew(iteration, moves);
  // The best is the first of the highest skews, whether or not the list is cut.
  if (playsBest) return *std::ranges::max_element(moves, {}, &SearchMove::skew);
  SearchState::KeepBest(offered, moves);
  return moves[Random::Shared().Next(offered)];
}

void ISMCTSBot::Iterate(ISTreskNode& root, IBotState& state, int iteration) {
  // Descend until a move is untried, and grow the tree by that move.
  ISTreskNode* node = &root;
  while (true) {
    const Moves moves = state.GetAvailableMoves(iteration, maxLegalMoves);
    if (moves.empty()) break;
    // Growing the tree takes one draw from `random`, as in the compact version; an extra draw here
    // would make the two searches part.
    const Moves untried = node->GetUntriedMove(moves);
    node = untried.empty() ? &node->SelectChild(moves, Exploration)
                           : &node->AddChild(untried[random.Next(static_cast<int>(untried.size()))],
                                             state.PlayerToMove());
    state.DoMove(*node->Move);
    if (!untried.empty()) break;
  }
  while (!state.IsTerminalState()) state.DoMove(state.GetSimulationMove(iteration, maxLegalMoves));
  // `Update` reads the result from `state`, which must still stand at the end of the play-out.
  for (; node; node = node->Parent) node->Update(state);
}

}  // namespace tresk::bots
