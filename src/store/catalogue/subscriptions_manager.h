#pragma once

#include <string>

#include "foundation/services/located.h"
#include "foundation/values/base_config.h"
#include "platform/base/archive.h"
#include "platform/base/date_time.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::store {

/// Whether the player holds a virtual good that works like a subscription, such as the season
/// pass's extra pass: `ServiceLocator::SubscriptionsManager()`.
class SubscriptionsManager : public SharedAsset {
 public:
  bool IsSubscriptionActive(const std::string& shortCode) const;
};

struct ExpirationConfig {
  void Fields(Archive& field) { field("duration", duration); }

  std::string duration;
};

/// A virtual good that lasts for a while.
struct TemporaryVGood {
  void Fields(Archive& field);

  std::string _id;
  ExpirationConfig expiration;
};

struct TemporaryVGoodConfig : BaseConfig<List<TemporaryVGood>> {
  /// Empty for an id that none has.
  Optional<TemporaryVGood> operator[](const std::string& id) const;
};

/// One stock of a timed good: how many, and until when.
struct TVGExpirationEntry {
  void Fields(Archive& field);

  const std::string& ShortCode() const { return shortCode; }
  int Quantity() const { return quantity; }
  /// The greatest date for an entry that never expires.
  DateTime Expiration() const;

  std::string shortCode;
  std::string expiration;
  int quantity = 0;
};

/// When the first purchase's offer is made.
struct FirstIAP {
  void Fields(Archive& field);

  std::string shortCode = "SpecialOffer";
  std::string featureShipDate = DefaultShipDate();
  int tokensThreshold = 10;
  int coinsThreshold = 10000;
  int joinDaysThreshold = 10;
  int featureDaysThreshold = 10;
  int completedMatches = 10;

 private:
  static std::string DefaultShipDate();
};

struct FirstIAPConfig : BaseConfig<FirstIAP> {};

/// A virtual good as the configuration describes it.
struct SerializationVirtualGood {
  void Fields(Archive& field);

  std::string type;
  std::string ID;
  std::string name;
  std::string description;
  std::string previewUrl;
  std::string setsPreviewUrl;
  std::string content;
};

}  // namespace tresk::store

TRESK_LOCATED(SubscriptionsManager, store::SubscriptionsManager)
