/*
 * Keeps the two kinds of tree that the searches grow: nodes are added, selected by score, and
 * updated with play-out results. An `ISTreskNode` is handed the legal moves on each visit, as they
 * may differ from one deal to the next, and counts how often each child was available. A
 * `TreskNode` lists its moves once, when it is made, and ticks them off as they are tried. Both
 * give the most visited child as the best move.
 */
#include "bots/search/tree_nodes.h"

#include <cmath>

#include "bots/search/bot_state.h"
#include "bots/search/policies.h"
#include "platform/base/random.h"

namespace tresk::bots {
namespace {

[[noreturn]] void RefuseChildless() {
  throw ArgumentOutOfRangeError("childrens", "The search has no move to choose from");
}

/// The first child with the highest score.
template <class Node, class Score>
Node& BestChild(const std::vector<std::unique_ptr<Node>>& children, Score score) {
  // Without children `max_element` returns the end, which must not be dereferenced.
  if (children.empty()) RefuseChildless();
  return **std::ranges::max_element(children, {}, [&](const auto& child) { return score(*child); });
}

constexpr auto kVisits = [](const auto& node) { return node.Visited; };

}  // namespace

// The parent owns the child, and the reference stays valid as `childrens` grows, because only the
// pointers move. `childCards` must gain the card too, or `GetUntriedMove` would offer the move
// again.
ISTreskNode& ISTreskNode::AddChild(const TreskMove& move, int player) {
  childCards |= rules::CardSet::Of(move.PlayedCard);
  return *childrens.emplace_back(std::make_unique<ISTreskNode>(*this, move, player));
}

ISTreskNode& ISTreskNode::SelectChild(const Moves& moves, double exploration) {
  return SelectListed(
      [&](const ISTreskNode& child) {
        return std::ranges::any_of(moves,
                                   [&](const TreskMove& move) { return child.Move->Equals(move); });
      },
      exploration);
}

ISTreskNode& ISTreskNode::SelectChild(std::span<const SearchMove> moves, double exploration) {
  rules::CardSet listedCards;
  for (const SearchMove& move : moves) listedCards |= rules::CardSet::Of(move.card);
  return SelectListed(
      [&](const ISTreskNode& child) {
        // The test on the card is cheap and rules out most comparisons of whole moves.
        return listedCards.Contains(child.Move->PlayedCard) &&
               std::ranges::any_of(moves,
                                   [&](const SearchMove& move) { return child.Matches(move); });
      },
      exploration);
}

template <class IsListed>
ISTreskNode& ISTreskNode::SelectListed(IsListed isListed, double exploration) {
  ISTreskNode* best = nullptr;
  double bestScore = 0;
  for (const auto& child : childrens) {
    if (!isListed(*child)) continue;
    const double score = UCT(*child, exploration);
    // Rises for every listed child, chosen or not, after its score is taken. That raises the later
    // bonus of a child that is passed over.
    ++child->Available;
    // The first listed child is accepted whatever its score, even a negative one; after that only
    // a strictly higher score wins, so ties keep the earlier child.
    if (best && score <= bestScore) continue;
    best = child.get();
    bestScore = score;
  }
  if (!best) RefuseChildless();
  return *best;
}

Moves ISTreskNode::GetUntriedMove(const Moves& moves) const {
  Moves untried;
  for (const TreskMove& move : moves) {
    const auto hasMove = [&](const auto& child) { return child->Move->Equals(move); };
    if (std::ranges::none_of(childrens, hasMove)) untried.push_back(move);
  }
  return untried;
}

void ISTreskNode::GetUntriedMove(std::span<const SearchMove> moves,
                                 std::vector<int>& untried) const {
  untried.clear();
  for (int i = 0; i < std::ssize(moves); ++i) {
    const auto hasMove = [&](const auto& child) { return child->Matches(moves[i]); };
    // A card that no child has played makes the move untried at once. A card that is known still
    // needs the full comparison, as it may capture in several ways.
    if (!childCards.Contains(moves[i].card) || std::ranges::none_of(childrens, hasMove)) {
      untried.push_back(i);
    }
  }
}

void ISTreskNode::Update(const IBotState& state) {
  ++Visited;
  // -1 marks a node that no move led to: it counts visits but earns no reward. Elsewhere the
  // reward is seen from the side of the player who moved into the node.
  if (WhoJustMoved != -1) Reward += state.GetResults(WhoJustMoved);
}

void ISTreskNode::Update(const std::array<double, rules::kTeams>& byTeam) {
  ++Visited;
  if (WhoJustMoved != -1) Reward += byTeam[rules::TeamOf(WhoJustMoved)];
}

const TreskMove& ISTreskNode::GetBestMove() const { return *BestChild(childrens, kVisits).Move; }

double ISTreskNode::UCT(const ISTreskNode& child, double exploration) const {
  return selection.UCT(*this, child, exploration);
}

TreskNode::TreskNode(IBotState& state) : legalMoves(state.GetAvailableMoves()) {}

// The move must already have been played on `state`, because the legal moves are read from it here
// and not renewed later.
TreskNode::TreskNode(IBotState& state, const TreskMove& move, TreskNode& parent)
    : Parent(&parent),
      Move(move),
      WhoJustMoved(move.PlayerId),
      legalMoves(state.GetAvailableMoves()) {}

TreskNode& TreskNode::AddChild(const TreskMove& move, IBotState& state) {
  return *childrens.emplace_back(std::make_unique<TreskNode>(state, move, *this));
}

TreskNode& TreskNode::SelectChild() const {
  return BestChild(childrens, [this](const TreskNode& child) { return GetUCT(*this, child); });
}

const TreskMove& TreskNode::SelectUntriedMove() {
  auto untried = legalMoves | std::views::filter(std::not_fn(&TreskMove::tried));
  const auto count = static_cast<int>(std::ranges::distance(untried));
  if (count == 0) RefuseChildless();
  TreskMove& move = *std::ranges::next(untried.begin(), Random::Shared().Next(count));
  // The mark is set on the node's own entry, so each call returns a different move until none is
  // left and the call throws.
  move.tried = true;
  return move;
}

void TreskNode::Update(double results) {
  ++Visited;
  reward += results;
}

const TreskMove& TreskNode::GetBestMove() const { return *BestChild(childrens, kVisits).Move; }

// A node without legal moves has nothing to try either, since `all_of` is true for an empty list.
bool TreskNode::HasMovesToTry() const {
  return !std::ranges::all_of(legalMoves, &TreskMove::tried);
}

// With 8 visits to the node, and 2 visits and a reward of 1 for the child, this is 0.5 + sqrt(2 *
// 2.08 / 2), about 1.94. The child must have been visited.
double TreskNode::GetUCT(const TreskNode& node, const TreskNode& child) {
  return child.reward / child.Visited + std::sqrt(2 * std::log(node.Visited) / child.Visited);
}

}  // namespace tresk::bots
