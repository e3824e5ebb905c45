#pragma once

#include <string>
#include <vector>

#include "rules/cards/card_list.h"

namespace tresk::bots {

/// A move as the searches see it.
struct IBotMove {
  int PlayedCard = 0;
  rules::CardList Takens = {};
  int PlayerId = -1;
  double Skew = 1.0;  ///< How promising the move looks before any search.
};

struct TreskMove : IBotMove {
  bool tried = false;  ///< The plain search has expanded it.

  /// The taken cards, then the played one.
  rules::CardList Cards() const;
  /// The same card, taking at least what `other` takes. Seat and skew do not count.
  bool Equals(const IBotMove& other) const {
    return PlayedCard == other.PlayedCard && (other.Takens.ToSet() - Takens.ToSet()).IsEmpty();
  }
  std::string ToString() const;
};

using Moves = std::vector<TreskMove>;

/// A move as the compact search lists it: a small value, with the taken cards as a set.
struct SearchMove {
  rules::CardSet takens;
  double skew = 1.0;
  int card = 0;
  int seat = 0;
};

/// One of the moves, drawn with the calling thread's generator. An empty list is out of range.
TreskMove AnyOf(const Moves& moves);

}  // namespace tresk::bots
