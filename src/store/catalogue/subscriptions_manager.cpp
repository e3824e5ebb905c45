#include "store/catalogue/subscriptions_manager.h"

#include "data/services/inventory.h"
#include "foundation/services/services.h"
#include "foundation/time/now_provider.h"

namespace tresk::store {

bool SubscriptionsManager::IsSubscriptionActive(const std::string& shortCode) const {
  const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>();
  if (!inventory) return false;
  // A subscription that has run out, such as last season's pass, is held no longer. Its end is
  // judged by the trusted clock, as the season's is, not by the device's own.
  const DateTime now = TrustedUtcNow();
  return inventory->GetItemsOfType(shortCode).Any(
      [&](const data::InventoryItem& item) { return item.expiration > now; });
}

void TemporaryVGood::Fields(Archive& field) {
  field("_id", _id);
  field("expiration", expiration);
}

Optional<TemporaryVGood> TemporaryVGoodConfig::operator[](const std::string& id) const {
  for (const auto& good : elements) {
    if (good._id == id) return good;
  }
  return {};
}

void TVGExpirationEntry::Fields(Archive& field) {
  field("shortCode", shortCode);
  field("expiration", expiration);
  field("quantity", quantity);
}

DateTime TVGExpirationEntry::Expiration() const {
  return expiration.empty() ? DateTime::MaxValue() : DateTime::Parse(expiration);
}

std::string FirstIAP::DefaultShipDate() {
  // Midnight of the day the offer shipped, on the device's clock, as UTC.
  return DateTime(2017, 9, 5, 0, 0, 0, DateTimeKind::Local).ToUniversalTime().ToString("O");
}

void FirstIAP::Fields(Archive& field) {
  field("shortCode", shortCode);
  field("featureShipDate", featureShipDate);
  field("tokensThreshold", tokensThreshold);
  field("coinsThreshold", coinsThreshold);
  field("joinDaysThreshold", joinDaysThreshold);
  field("featureDaysThreshold", featureDaysThreshold);
  field("completedMatches", completedMatches);
}

void SerializationVirtualGood::Fields(Archive& field) {
  field("type", type);
  field("ID", ID);
  field("name", name);
  field("description", description);
  field("previewUrl", previewUrl);
  field("setsPreviewUrl", setsPreviewUrl);
  field("content", content);
}

}  // namespace tresk::store
