#pragma once

#include <string>

#include "rules/cards/card_list.h"

namespace tresk::rules {

/// The ids of the places where a card can lie. They are plain integers, because a seat's id is the
/// id of its hand.
struct GameZone {
  enum : int {
    Treske1 = -6,  ///< The cards with which team 1 swept the table, one per sweep.
    Captured1,     ///< Every other card that team 1 took.
    Treske0,
    Captured0,
    Deck,
    Table,
    Player0,
    Player1,
    Player2,
    Player3,
  };

  static constexpr int TreskeOf(int team) { return team == 0 ? Treske0 : Treske1; }
  static constexpr int CapturedOf(int team) { return team == 0 ? Captured0 : Captured1; }
};

class IZone {
 public:
  virtual void AddCards(const CardList& cards) = 0;
  virtual void RemoveCards(const CardList& cards) = 0;

 protected:
  ~IZone() = default;
};

/// An ordered pile of cards: the deck, the table, a hand, or what a team has taken.
struct Zone final : IZone {
  explicit Zone(int id, const CardList& collection = {}) : Id(id), Cards(collection) {}

  void AddCards(const CardList& cards) override { Cards.AddRange(cards); }
  void RemoveCards(const CardList& cards) override { Cards.Remove(cards.ToSet()); }
  std::string ToString() const;

  int Id;
  int Owner = 0;
  CardList Cards;
};

}  // namespace tresk::rules
