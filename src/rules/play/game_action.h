#pragma once

#include <string>
#include <variant>

#include "rules/cards/card_list.h"

namespace tresk::rules {

class IGame;

/// Deals a hand. Each device deals for itself.
struct StartGame {
  bool Undoable() const { return false; }
  std::string ToString() const { return "Tresk.Logic.StartGame"; }
  bool operator==(const StartGame&) const = default;
};

/// A move: one card, with the table cards that it takes.
struct PlayCard {
  int PlayerId = 0;
  int PlayedCard = 0;
  CardList TakenCards = {};  ///< Empty when the card is laid on the table.

  bool Undoable() const { return false; }
  std::string ToString() const;
  bool operator==(const PlayCard&) const = default;
};

template <class TResult>
class IActionVisitor {
 public:
  virtual TResult Visit(IGame& game, const StartGame& action) const = 0;
  virtual TResult Visit(IGame& game, const PlayCard& action) const = 0;

 protected:
  ~IActionVisitor() = default;
};

/// Either kind of action, as a value. Both convert to it: `game->Process(StartGame())`.
class GameAction {
 public:
  GameAction(StartGame action = {}) : action_(action) {}
  GameAction(const PlayCard& action) : action_(action) {}

  /// The action, when it is of that kind; otherwise null.
  template <class Kind>
  const Kind* As() const {
    return std::get_if<Kind>(&action_);
  }

  template <class TResult>
  TResult Accept(const IActionVisitor<TResult>& visitor, IGame& game) const {
    return std::visit([&](const auto& action) { return visitor.Visit(game, action); }, action_);
  }
  bool Undoable() const {
    return std::visit([](const auto& action) { return action.Undoable(); }, action_);
  }
  std::string ToString() const;

  bool operator==(const GameAction&) const = default;

 private:
  std::variant<StartGame, PlayCard> action_;
};

}  // namespace tresk::rules
