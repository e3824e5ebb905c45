#pragma once

#include "platform/base/action.h"
#include "platform/base/optional.h"
#include "rules/game_state.h"

namespace tresk::match {

class TreskCardsManagerMono;

/// The table screen, as its cards see it.
class IGameUI {
 public:
  virtual ~IGameUI() = default;
  virtual void ShowCapturesChoice(const rules::Possibilities& captures, int playedCard,
                                  Action<rules::CardList> selected) = 0;
  /// The card whose capture the player is choosing, while the choice is open.
  virtual Optional<int> CardBeingPlayed() const = 0;
  virtual Handle<TreskCardsManagerMono> CardsManager() const = 0;
};

}  // namespace tresk::match
