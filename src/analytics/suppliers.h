#pragma once

#include <string>

#include "platform/base/decimal.h"
#include "platform/base/optional.h"
#include "platform/base/ref.h"
#include "platform/engine/scene/scenes.h"

namespace tresk::data {
struct AnalyticsConfig;
class TableConfig;
}  // namespace tresk::data
namespace tresk::match {
class GameSessionProvider;
class ICurrentRoom;
class JoinRoomController;
}  // namespace tresk::match
namespace tresk::sdk {
struct StoreProduct;
}

// What the analytics read from the rest of the game.
namespace tresk::analytics {

/// Empty until the configuration has arrived. Read it anew for each use.
Ref<data::AnalyticsConfig> CurrentConfig();
/// Tells one device from another. The device's own id signs its player in, so this is a digest.
std::string ReportedDeviceId();

// The club divisions bind it in the run's container: the booster items of their configuration, and
// the rank of a division.
class IDivisionFacts {
 public:
  struct BoosterTypes {
    std::string x2 = "items.boosterDivisionX2";
    std::string x3 = "items.boosterDivisionX3";
  };

  virtual ~IDivisionFacts() = default;

  virtual BoosterTypes Boosters() const = 0;
  /// Absent for a division that is not configured.
  virtual Optional<int> Rank(const std::string& divisionId) const = 0;
};

// The store binds it in the run's container.
class IPurchaseFacts {
 public:
  virtual ~IPurchaseFacts() = default;

  /// Without the store's share, or the tax of the player's country.
  virtual Decimal NetPrice(const sdk::StoreProduct& product) const = 0;
  virtual std::string GetOrderId(const sdk::StoreProduct& product) const = 0;
};

// The match binds it in the run's container: what the events read of the match's objects.
class IMatchFacts {
 public:
  struct Join {
    std::string matchId;
    int seed = 0;
  };
  struct Room {
    std::string matchId;
    int multiplier = 0;
    Ref<data::TableConfig> table;
    /// The team of the local player.
    int localTeam = 0;
  };

  virtual ~IMatchFacts() = default;

  /// Of the running join, else of the last one; empty without either.
  virtual Ref<data::TableConfig> JoinedTable(const match::JoinRoomController& joins) const = 0;
  /// Absent before the first join.
  virtual Optional<Join> LastJoin(const match::JoinRoomController& joins) const = 0;
  virtual Room RoomOf(const match::ICurrentRoom& room) const = 0;
  /// Absent without a session.
  virtual Optional<int> ConnectedHumans(match::GameSessionProvider& sessions) const = 0;
};

// The push notification that opened the game: support binds it in the run's container.
class IOpenedPush {
 public:
  using Value = Optional<std::string>;

  virtual ~IOpenedPush() = default;

  /// Asks the push service for the payload that opened the game, if any.
  virtual void RequestLink() = 0;
  virtual bool RequestFinished() const = 0;

  virtual Value NotificationID() const = 0;
  virtual Value Campaign() const = 0;
  virtual Value Type() const = 0;
};

/// What a feature has bound in the container of the whole run; empty when none has.
template <class T>
Handle<T> Supplied() {
  return Scenes::Persistent()->GetContainer().TryResolve<T>();
}

}  // namespace tresk::analytics
