#include "store/catalogue/store_item.h"

#include "platform/base/format.h"

namespace tresk::store {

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

std::string StoreItem::DiscountApplied() const {
  return discount < 0 ? discountApplied : ToText(discount);
}

data::Currency StoreItem::Cost() const {
  if (cost.type.empty()) return {};
  return data::Currency(cost);
}

DateTime StoreItem::Expiration() const {
  if (expiration.empty()) return DateTime::MinValue();
  return DateTime::TryParse(expiration).ValueOr(DateTime::MinValue());
}

}  // namespace tresk::store
