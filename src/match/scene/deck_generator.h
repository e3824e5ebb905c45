#pragma once

#include "platform/base/list.h"

namespace tresk::match {

/// Stacks decks for two seats that are dealt three cards at a time, position 0 first. A deck lists
/// the forty cards in dealing order; it is empty for a position that two seats do not have.
class DeckGenerator {
 public:
  /// The position gets the seven of golds, the cards that win the primiera, and most of the golds.
  List<int> generateEasyDeck(int playerPosition) const;
  /// The same, and its first hand can capture from a table of middle values at once.
  List<int> generateVeryEasyDeck(int playerPosition) const;
};

}  // namespace tresk::match
