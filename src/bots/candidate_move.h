#pragma once

#include <string>

#include "rules/cards/card_list.h"

namespace tresk::bots {

/// A move that the greedy or the cheating bot considers.
struct CandidateMove {
  int playedCard = 0;
  rules::CardList takens = {};

  /// The taken cards, then the played one.
  rules::CardList Cards() const;
  std::string ToString() const;
};

}  // namespace tresk::bots
