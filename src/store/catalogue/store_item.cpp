/*
 * Reads a store item's properties from the archive and derives from them what the store needs:
 * discount text, cost, expiry, remaining purchases and asset bundles. The bundle names are not
 * part of the item; each getter looks them up by `elementId` in the remote configuration on every
 * call, so they are empty without it.
 */
#include "store/catalogue/store_item.h"

#include "data/config/config_service.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "foundation/services/services.h"
#include "platform/base/format.h"
#include "store/catalogue/offer_bundles_config.h"

namespace tresk::store {

StoreItem::StoreItem() = default;
StoreItem::StoreItem(const StoreItem&) = default;
StoreItem::StoreItem(StoreItem&&) noexcept = default;
StoreItem& StoreItem::operator=(const StoreItem&) = default;
StoreItem& StoreItem::operator=(StoreItem&&) noexcept = default;
StoreItem::~StoreItem() = default;

void StoreItem::Fields(Archive& field) {
  field("_id", _id);
  field("elementId", elementId);
  field("rank", rank);
  field("priority", priority);
  field("expiration", expiration);
  field("local", local);
  field("offer_on", offer_on);
  field("popup_id", popup_id);
  field("realValue", realValue);
  field("discountApplied", discountApplied);
  field("discount", discount);
  field("hideInStore", hideInStore);
  field("flagged", flagged);
  field("cost", cost);
  field("max_quantity", max_quantity);
  field("reward_id", reward_id);
  field("description", description);
  field("shortCode", shortCode);
}

// A number that is set wins over the text: 25 gives "25" and 0 gives "0", while the default -1
// gives `discountApplied`.
std::string StoreItem::DiscountApplied() const {
  return discount < 0 ? discountApplied : ToText(discount);
}

data::Currency StoreItem::Cost() const {
  if (cost.type.empty()) return {};
  return data::Currency(cost);
}

// An unreadable date gives the minimum date as well, so callers can't tell it from a missing one.
DateTime StoreItem::Expiration() const {
  if (expiration.empty()) return DateTime::MinValue();
  return DateTime::TryParse(expiration).ValueOr(DateTime::MinValue());
}

// Needs both a cap and a reward to count; if one is missing there is no limit. With a cap of 3, a
// player holding 2 may buy and one holding 3 may not.
bool StoreItem::CanBuy(const data::TreskUser& user) const {
  if (max_quantity < 1 || reward_id.empty()) return true;
  return user.HasReward(reward_id) < max_quantity;
}

// With a cap of 3, holding 2 leaves 1 and holding 5 gives -2.
int StoreItem::GetAvailablePurchaseCount(const data::TreskUser& user) const {
  if (max_quantity < 1 || reward_id.empty()) return -1;
  return max_quantity - user.HasReward(reward_id);
}

List<std::string> GSStoreWrapper::Tags() const {
  return purchasableInstance.tags.Where([](const std::string& tag) { return tag != "Store"; });
}

namespace {

Ref<OfferBundlesConfig> Bundles() {
  const auto remote = Services::GetIfRegistered<data::ITreskKorvexConfig>();
  return remote ? remote->SyncOfferBundlesConfig("bundles") : nullptr;
}

// An item without an element id skips the lookup; an id without an entry gives an empty result
// too.
Optional<SingleOfferConfig> BundleOf(const std::string& elementId) {
  if (elementId.empty()) return {};
  const auto bundles = Bundles();
  return bundles ? bundles->GetOfferConfig(elementId) : Optional<SingleOfferConfig>();
}

}  // namespace

Ref<OfferBundlesConfig> StoreItem::BundleConfig() const { return Bundles(); }

std::string StoreItem::Downloadable() const {
  const auto entry = BundleOf(elementId);
  return entry ? entry->downloadable : std::string();
}

std::string StoreItem::PopupDownloadable() const {
  const auto entry = BundleOf(elementId);
  return entry ? entry->popup_downloadable : std::string();
}

std::string StoreItem::ThemedPopupBundle() const {
  const auto entry = BundleOf(elementId);
  return entry ? entry->themedPopupBundle : std::string();
}

std::string StoreItem::DovOzozPopUp() const {
  const auto entry = BundleOf(elementId);
  return entry ? entry->dovOzozPopUp : std::string();
}

}  // namespace tresk::store
