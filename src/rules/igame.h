#pragma once

#include "platform/base/event.h"
#include "rules/play/state_change.h"

namespace tresk::rules {

/// A card game as the card views see it: where each card lies, who may see it, and what changes.
class IGame {
 public:
  virtual ~IGame() = default;

  virtual bool IsCardVisible(int cardId, int playerId) const = 0;
  virtual int GetCardZoneId(int cardId) const = 0;
  virtual int GetCardZoneIndex(int cardId) const = 0;
  virtual int GetTeam(int playerId) const = 0;

  /// Raised once per change, after it has been applied or reverted.
  Event<IGame&, const GameStateChangedEventArgs&> GameStateChange;
};

}  // namespace tresk::rules
