#pragma once

#include <concepts>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "rules/cards/card_list.h"
#include "rules/score/game_score.h"
#include "rules/score/match_result.h"

namespace tresk::rules {

/// Cards leave one zone and are appended to another, in the listed order.
struct CardStateChange {
  CardList affectedCards;
  int fromZone = 0;
  int toZone = 0;
};

/// A card that captures goes from the hand to the table. The changes that follow move what it took.
struct TreskCardStateChange : CardStateChange {
  CardList takenCards;
  bool isTresk = false;
};

/// After a capture, the played card goes from the table to its team's sweeps or captured cards.
struct ConsecutiveCardStateChange : CardStateChange {};

struct TurnStateChange {
  int previousPlayer = 0;  ///< -1 at the end of a hand's first deal.
  int nextPlayer = 0;
  int previousPhase = 0;
  int nextPhase = 0;
};

struct EndGame {
  GameScore score;
};

/// The end of a hand, with the standing of the match after it.
struct TreskEndGame : EndGame {
  MatchResult Result = MatchResult::Unfinished;
  std::vector<GameScore> PreviousScores;  ///< Every hand so far, this one included.
};

/// One step of an action, of any of the kinds above. It is a value: a listener copies it to keep
/// it.
class IGameStateChange {
  using Kinds = std::variant<CardStateChange, TreskCardStateChange, ConsecutiveCardStateChange,
                             TurnStateChange, EndGame, TreskEndGame>;

 public:
  template <std::convertible_to<Kinds> Kind>
  IGameStateChange(Kind&& change) : change_(std::forward<Kind>(change)) {}

  /// The change, when it is of that kind or of one derived from it; otherwise null.
  template <class Kind>
  const Kind* As() const {
    return std::visit(
        []<class Held>(const Held& change) -> const Kind* {
          if constexpr (std::is_base_of_v<Kind, Held>) return &change;
          return nullptr;
        },
        change_);
  }

  /// Calls `visitor.Visit(change, state)` with the change's own kind. An `IGameStateChangeVisitor`
  /// receives the base kinds; a visitor with an overload for a derived kind receives that.
  template <class Visitor, class TState>
  void Accept(Visitor& visitor, TState& state) const {
    std::visit([&](const auto& change) { visitor.Visit(change, state); }, change_);
  }

 private:
  Kinds change_;
};

template <class TState>
class IGameStateChangeVisitor {
 public:
  virtual void Visit(const CardStateChange& change, TState& state) const = 0;
  virtual void Visit(const TurnStateChange& change, TState& state) const = 0;
  virtual void Visit(const EndGame& change, TState& state) const = 0;

 protected:
  ~IGameStateChangeVisitor() = default;
};

struct GameStateChangedEventArgs {
  IGameStateChange GameStateChange;
  bool IsUndo = false;  ///< The change is being reverted.
};

}  // namespace tresk::rules
