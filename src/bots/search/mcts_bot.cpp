/*
 * Searches a tree over the game exactly as dealt, with no cards dealt again. An iteration copies
 * the start, descends by the highest bound, adds one untried move, plays random moves to the end
 * of the hand and updates every node on the path. `CalculateMove` does this on the compact state
 * and `SearchOnRules` on the rules engine, both holding their turn until the answer is ready.
 */
#include "bots/search/mcts_bot.h"

#include <cmath>

#include "bots/search/bot_state.h"
#include "bots/search/search_state.h"
#include "bots/search/tree_nodes.h"
#include "platform/base/random.h"

namespace tresk::bots {
namespace {

void Iterate(TreskNode& root, IBotState& state) {
  TreskNode* node = &root;
  while (!node->HasMovesToTry() && node->HasChildren()) {
    node = &node->SelectChild();
    state.DoMove(*node->Move);
  }
  if (node->HasMovesToTry()) {
    const TreskMove& move = node->SelectUntriedMove();
    state.DoMove(move);
    node = &node->AddChild(move, state);
  }
  while (!state.IsTerminalState()) state.DoMove(state.GetSimulationMove());
  for (; node; node = node->Parent) node->Update(state.GetResults(node->WhoJustMoved));
}

/// A position of the search on the compact state, with the moves that were legal there: the
/// same tree as `TreskNode`'s, drawing the same numbers.
struct PlainNode {
  PlainNode() = default;
  PlainNode(PlainNode& parent, const SearchMove& played, SearchState& state)
      : parent(&parent), move(played), whoJustMoved(played.seat) {
    List(state);
  }

  void List(SearchState& state) {
    // `state` must already have played the node's move. When the hand is over the lists stay
    // empty, so the node has nothing to try, never gets children, and ends the descent.
    if (!state.IsOver()) state.ListPlainMoves(legal);
    tried.assign(legal.size(), false);
    untried = static_cast<int>(legal.size());
  }

  /// Draws one of the untried moves, and marks it as tried.
  const SearchMove& SelectUntriedMove() {
    // Tried moves do not use up `skip`: with four moves of which the first and last are tried, a
    // draw of 1 passes over the second and takes the third. At least one move must be untried, or
    // the loop has no end.
    int skip = Random::Shared().Next(untried);
    --untried;
    for (size_t i = 0;; ++i) {
      if (tried[i] || skip-- > 0) continue;
      tried[i] = true;
      return legal[i];
    }
  }

  /// The first child with the highest bound.
  PlainNode& SelectChild() const {
    PlainNode* best = nullptr;
    double bestScore = 0;
    const double logVisits = 2 * std::log(visited);
    for (const auto& child : children) {
      // No child has zero visits here, as the iteration that adds one also updates it. With 10
      // visits to this node, a child with reward 6 over 4 visits scores 1.5 + sqrt(4.605 / 4),
      // about 2.57.
      const double score = child->reward / child->visited + std::sqrt(logVisits / child->visited);
      if (!best || score > bestScore) best = child.get(), bestScore = score;
    }
    return *best;
  }

  /// The move of the first of the most visited children.
  const SearchMove& BestMove() const {
    if (children.empty()) {
      throw ArgumentOutOfRangeError("childrens", "The search has no move to choose from");
    }
    const PlainNode* best = children.front().get();
    for (const auto& child : children) {
      if (child->visited > best->visited) best = child.get();
    }
    return best->move;
  }

  PlainNode* parent = nullptr;
  SearchMove move;
  int whoJustMoved = 0;
  int visited = 0;
  double reward = 0;
  SearchMoves legal;
  std::vector<bool> tried;
  int untried = 0;
  // Held through pointers, so that a child keeps its address when the vector grows; its own
  // children point back to it.
  std::vector<std::unique_ptr<PlainNode>> children;
};

/// What the seat's team leads by at the end of the hand.
int LeadOf(const std::array<int, rules::kTeams>& scores, int seat) {
  return scores[rules::TeamOf(seat)] - scores[rules::TeamOf(seat + 1)];
}

void Iterate(PlainNode& root, SearchState& state) {
  PlainNode* node = &root;
  const auto play = [&state](const SearchMove& move) {
    state.Play(move.seat, move.card, move.takens);
  };
  while (node->untried == 0 && !node->children.empty()) {
    node = &node->SelectChild();
    play(node->move);
  }
  if (node->untried > 0) {
    const SearchMove move = node->SelectUntriedMove();
    play(move);
    node = node->children.emplace_back(std::make_unique<PlainNode>(*node, move, state)).get();
  }
  // A move drawn among all, made without listing the others.
  while (!state.IsOver()) play(state.PlainMove(Random::Shared().Next(state.CountPlainMoves())));
  const auto scores = state.HandScores();
  for (; node; node = node->parent) {
    ++node->visited;
    // The reward is seen from the seat that moved into the node, as its parent chooses for that
    // seat: hand scores of 7 and 4 add 3 to the first team's nodes and -3 to the second's.
    node->reward += LeadOf(scores, node->whoJustMoved);
  }
}

}  // namespace

Optional<rules::PlayCard> MCTSBot::CalculateMove(int player, rules::Game& game) {
  const auto turn = BeginSearch();
  SearchState start(game.GameState);
  PlainNode root;
  root.List(start);
  const bool over = game.GameState.FinishedGame;
  for (int i = 0; i < Iterations && !stop && !over; ++i) {
    SearchState state = start;
    Iterate(root, state);
    iterationsExecuted = i;
  }
  const SearchMove& best = root.BestMove();
  return rules::PlayCard{player, best.card,
                         SearchState::ListedTakens(game.GameState, best.card, best.takens)};
}

Optional<rules::PlayCard> MCTSBot::SearchOnRules(int player, rules::Game& game) {
  const auto turn = BeginSearch();
  // This state wraps the live game itself, so the iterations must play on clones.
  TreskBotState state(&game);
  TreskNode root = TreskNodeTreeCreator::GenerateRootNode(state);
  for (int i = 0; i < Iterations && !stop && !state.IsTerminalState(); ++i) {
    Iterate(root, *state.Clone());
    iterationsExecuted = i;
  }
  const TreskMove& best = root.GetBestMove();
  return rules::PlayCard{player, best.PlayedCard, best.Takens};
}

}  // namespace tresk::bots
