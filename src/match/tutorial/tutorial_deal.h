#pragma once

#include <string>

#include "platform/base/list.h"
#include "platform/base/optional.h"

namespace tresk::match {

/// What one scripted tutorial deals and pays, and when its match ends.
struct TutorialConfig {
  int id = 0;
  /// Redeemed at the end of the tutorial.
  std::string reward;
  /// The turn at which the end screen closes the tutorial's match.
  int turnsToEnd = 0;
  /// The deal in order, the first card dealt first; none deals an easy deck.
  Optional<List<int>> deck;
};

/// The fixed deals of the three scripted tutorials, first card dealt first.
List<int> TutorialDeck(int tutorialId);

/// The deck of a scripted tutorial as the rules deal it: each card once, the first to be dealt
/// first. A tutorial's list may name a card again; once dealt, a card is passed over wherever it
/// comes back. The first deal also lays two cards from the list's far end, which are no kings, on
/// the table. Cards that the list never names come after all it names.
List<int> TutorialDeal(const List<int>& deck);

}  // namespace tresk::match
