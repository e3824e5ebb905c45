#pragma once

#include "foundation/async/promise.h"
#include "foundation/services/located.h"
#include "platform/engine/scene/component.h"

namespace tresk::app {

/// The art of one design of the cards.
struct Deck {
  /// The sprite of a card's id, or of "back", "preview", "stack_small", "stack_mid", "stack_large".
  std::string SpriteName(std::string_view piece) const { return Format("{0}/{1}", folder, piece); }

  std::string ID;
  std::string folder;
};

/// Knows the designs of the cards: one ships with the game, and the others are bundles.
class DecksManager : public Component {
 public:
  static constexpr char kDefaultDeck[] = "Napoletane";
  static List<std::string> AllDecks() { return {kDefaultDeck, "Deck_Night"}; }

  /// Already on the device.
  bool IsAvailable(const std::string& deckName) const;
  Promise<Deck> DownloadDeck(std::string deckName);
  /// Loads the deck that the player has chosen, and makes it current when it arrives.
  Promise<> SetDeck();
  /// The default deck, unless that one is loaded.
  Deck GetDeck(const std::string& deckName) const;
  const Deck& CurrentDeck() const { return current_; }

  /// Raised whenever `SetDeck` has ended, and at once for a late subscriber.
  ReplayEvent<> OnDownloadDone;

 private:
  OrderedMap<std::string, Deck> loaded_ = {{kDefaultDeck, {kDefaultDeck, "match/cards"}}};
  Deck current_ = loaded_.At(kDefaultDeck);
};

}  // namespace tresk::app

TRESK_LOCATED(DecksManager, app::DecksManager)
