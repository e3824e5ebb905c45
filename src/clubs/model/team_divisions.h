#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/base/event.h"
#include "platform/base/optional.h"

namespace tresk::clubs {

/// The club's place in the current division round, as home shows it.
struct DivisionPlace {
  int rank = 0;
  /// Above 0 on the way up, below 0 on the way down.
  int promotionStatus = 0;
  bool isInPrison = false;
};

/// What the club's screens show of the club divisions, which bind it in the run's container
/// (`navigation::Supplied<ITeamDivisions>()`); without them a club has no frame and no place.
class ITeamDivisions {
 public:
  virtual ~ITeamDivisions() = default;

  /// The sprite of a division's emblem frame, once the divisions' pictures have loaded.
  virtual Promise<std::string> GetFrame(std::string divisionId) = 0;
  /// None while the current round has not placed the player's club.
  virtual Optional<DivisionPlace> GetHomeData() const = 0;
  /// Asks the server for the place again when the one held has gone stale; fulfilled once it is
  /// in, and at once when it is fresh.
  virtual Promise<> FreshHomeData() = 0;
  /// Raised as the place held goes stale, which nothing asks for again by itself.
  virtual Event<>& OnPlaceStale() = 0;
};

}  // namespace tresk::clubs
