#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "bots/search/tresk_move.h"
#include "platform/base/optional.h"
#include "rules/player.h"

namespace tresk::bots {

class IBotState;
class IMCTSSelection;

/// A node of the information-set search. It stands for a move, not a position: every iteration
/// deals differently, so only the children that are legal in the current deal can be chosen.
class ISTreskNode {
 public:
  /// A root. `sel` must outlive the tree.
  explicit ISTreskNode(const IMCTSSelection& sel) : selection(sel) {}
  ISTreskNode(ISTreskNode& parent, const TreskMove& move, int player)
      : Parent(&parent),
        Move(move),
        WhoJustMoved(player),
        selection(parent.selection),
        takens(move.Takens.ToSet()) {}

  ISTreskNode& AddChild(const TreskMove& move, int player);
  /// The best of the children whose move is listed; all of those count as available once more.
  ISTreskNode& SelectChild(const Moves& moves, double exploration);
  /// The same among moves of the compact search.
  ISTreskNode& SelectChild(std::span<const SearchMove> moves, double exploration);
  /// The listed moves that have no child yet.
  Moves GetUntriedMove(const Moves& moves) const;
  /// The same among moves of the compact search, by their places in the list, into a list that is
  /// reused.
  void GetUntriedMove(std::span<const SearchMove> moves, std::vector<int>& untried) const;
  /// Counts a visit, and credits the outcome as the seat that made this move sees it.
  void Update(const IBotState& state);
  /// The same, with the outcome of the iteration for each team.
  void Update(const std::array<double, rules::kTeams>& byTeam);
  /// The move of the most visited child; the first wins a tie.
  const TreskMove& GetBestMove() const;
  double UCT(const ISTreskNode& child, double exploration) const;
  /// The cards that this node's move takes.
  rules::CardSet Takens() const { return takens; }

  int Visited = 0;
  double Reward = 0;
  int Available = 1;
  ISTreskNode* Parent = nullptr;
  Optional<TreskMove> Move;
  int WhoJustMoved = -1;

 private:
  /// Whether the child's move takes the same card as the listed move, and at least what it takes.
  bool Matches(const SearchMove& move) const {
    return Move->PlayedCard == move.card && (move.takens - takens).IsEmpty();
  }
  template <class IsListed>
  ISTreskNode& SelectListed(IsListed isListed, double exploration);

  const IMCTSSelection& selection;
  std::vector<std::unique_ptr<ISTreskNode>> childrens;
  rules::CardSet takens;
  rules::CardSet childCards;  ///< The cards that the children's moves play.
};

struct ISTreskNodeTreeCreator {
  static ISTreskNode GenerateRootNode(const IMCTSSelection& sel) { return ISTreskNode(sel); }
};

/// A node of the plain search: one position, with the moves that were legal there.
class TreskNode {
 public:
  explicit TreskNode(IBotState& state);
  /// `state` is the position after the move.
  TreskNode(IBotState& state, const TreskMove& move, TreskNode& parent);

  TreskNode& AddChild(const TreskMove& move, IBotState& state);
  TreskNode& SelectChild() const;
  /// Draws one of the untried moves, and marks it as tried.
  const TreskMove& SelectUntriedMove();
  void Update(double results);
  /// The move of the most visited child; the first wins a tie.
  const TreskMove& GetBestMove() const;
  bool HasMovesToTry() const;
  bool HasChildren() const { return !childrens.empty(); }
  static double GetUCT(const TreskNode& node, const TreskNode& child);

  int Visited = 0;
  TreskNode* Parent = nullptr;
  Optional<TreskMove> Move;
  int WhoJustMoved = 0;

 private:
  std::vector<std::unique_ptr<TreskNode>> childrens;
  Moves legalMoves;
  double reward = 0;
};

struct TreskNodeTreeCreator {
  static TreskNode GenerateRootNode(IBotState& state) { return TreskNode(state); }
};

}  // namespace tresk::bots
