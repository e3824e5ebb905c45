#pragma once

#include "navigation/contexts/context_provider.h"
#include "platform/base/optional.h"

namespace tresk::clubs {

/// What the club's screens need of the club chest, whose controller binds it in the run's
/// container (`navigation::Supplied<ITeamChestEvent>()`); without it the club has no chest.
class ITeamChestEvent {
 public:
  virtual ~ITeamChestEvent() = default;

  /// The chest's context for the club screens.
  virtual navigation::ContextPromise GetTeamChestContext() = 0;
  /// Whether the cached status has a chest that the player may open now.
  virtual bool HasRedeemableChest() const = 0;
  /// The badge of a new event: none until a status is cached.
  virtual Optional<int> CachedEventCount() const = 0;
  /// Notes the available event as seen.
  virtual void MarkEventSeen() = 0;
};

}  // namespace tresk::clubs
