#pragma once

#include <string>

#include "platform/base/decimal.h"
#include "platform/base/optional.h"
#include "platform/engine/scene/scenes.h"

namespace tresk::data {
struct AnalyticsConfig;
}  // namespace tresk::data
namespace tresk::sdk {
struct StoreProduct;
}

// What the analytics read from the rest of the game.
namespace tresk::analytics {

/// Empty until the configuration has arrived. Read it anew for each use.
Ref<data::AnalyticsConfig> CurrentConfig();
/// Tells one device from another. The device's own id signs its player in, so this is a digest.
std::string ReportedDeviceId();

// TODO(competitions): bind an IDivisionFacts in the run's container: Boosters() as BoosterItemType
// and BoosterItemTypeX3 of the "default" TeamDivisionGenericConfig (SyncDivisionGenericConfig),
// Rank(id) as the rank of the club division of that id in the club division configuration.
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

/// What a feature has bound in the container of the whole run; empty when none has.
template <class T>
Handle<T> Supplied() {
  return Scenes::Persistent()->GetContainer().TryResolve<T>();
}

}  // namespace tresk::analytics
