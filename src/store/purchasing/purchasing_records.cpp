/*
 * Gives the purchasing records their field names and the rules a purchasable derives from its
 * fields. OnAfterDeserialize works out `key` from `id` and drops the cached expiry date, which
 * Expire parses again on first use. IsAvailable combines lock, remaining count, expiry and window
 * into one answer. For a store payment, AddCustomParameters copies the payment handler's values
 * into the request that completes the purchase.
 */
#include "store/purchasing/purchasing_records.h"

namespace tresk::store {

PurchasableInstance::PurchasableInstance() = default;
PurchasableInstance::PurchasableInstance(const PurchasableInstance&) = default;
PurchasableInstance::PurchasableInstance(PurchasableInstance&&) noexcept = default;
PurchasableInstance& PurchasableInstance::operator=(const PurchasableInstance&) = default;
PurchasableInstance& PurchasableInstance::operator=(PurchasableInstance&&) noexcept = default;
PurchasableInstance::~PurchasableInstance() = default;

// `key` and the parsed expiry are left out because they are derived from `id` and `expire`.
void PurchasableInstance::Fields(Archive& field) {
  field("id", id);
  field("costs", costs);
  field("rewards", rewards);
  field("tags", tags);
  field("window", window);
  field("limit", limit);
  field("remaining", remaining);
  field("expire", expire);
  field("locked", locked);
  field("properties", properties);
}

void PurchasableInstance::OnAfterDeserialize() {
  if (id.empty()) return;
  // The last @ counts: "gems@7" gives the key "gems", and "a@b@7" gives "a@b". An id without one
  // is its own key.
  const auto at = id.rfind('@');
  key = at == std::string::npos ? id : id.substr(0, at);
  expireCache_.Reset();
}

DateTime PurchasableInstance::Expire() const {
  if (expire.empty()) return DateTime::MaxValue();
  // Parsed once and kept; code that changes `expire` must reset the cache, as ResetExpiration
  // does, or the old date stays in force.
  if (!expireCache_) expireCache_ = backend::DateRange::ParseStringToDate(expire);
  return *expireCache_;
}

bool PurchasableInstance::IsAvailable(DateTime utcNow) const {
  if (locked) return false;
  // Being sold out blocks only until `expire`: with none remaining and an expiry of 12:00 UTC, it
  // is unavailable up to and including 12:00, and after that the window alone decides. Without an
  // expiry it stays sold out.
  if (remaining == 0 && (expire.empty() || utcNow <= Expire().ToUniversalTime())) return false;
  return !window || window->IsActive(utcNow);
}

bool PurchasableInstance::IsAvailable() const { return IsAvailable(DateTime::UtcNow()); }

PurchasableInstance& PurchasableInstance::ResetExpiration() {
  remaining = limit;
  expire.clear();
  expireCache_.Reset();
  return *this;
}

bool PurchasableInstance::IsCurrency() const {
  for (const auto& cost : costs) {
    if (PaymentAmountExtensions::IsCurrency(cost)) return true;
  }
  return false;
}

bool PurchasableInstance::IsIap() const {
  // Exactly one cost is required, so a store price mixed with a currency is not an IAP, while
  // IsCurrency is true for that mix.
  return costs.Count() == 1 && PaymentAmountExtensions::IsIap(costs[0]);
}

void ContainerInstance::Fields(Archive& field) {
  field("id", id);
  field("purchasables", purchasables);
}

void ContainerInstance::UpdatePurchasable(const PurchasableInstance& purchasable) {
  // Matched by the full id, including what follows the @; a purchasable that the container does
  // not hold is ignored, not added.
  const int index = purchasables.FindIndex(
      [&](const PurchasableInstance& held) { return held.id == purchasable.id; });
  if (index >= 0) purchasables[index] = purchasable;
}

void PurchasingNotification::Fields(Archive& field) {
  field("purchasables", purchasables);
  field("containers", containers);
}

void ProductDefinition::Fields(Archive& field) {
  field("productId", productId);
  field("sku", sku);
}

void CompletePurchaseResponse::Fields(Archive& field) {
  KorvexDeltaServerResponse::Fields(field);
  field("transactionResult", transactionResult);
  field("purchasable", purchasable);
}

bool CompletePurchaseResponse::Granted() const {
  // Success with neither currencies nor added items does not count as granted.
  return transactionResult.success &&
         (!userTransaction.currencies.IsEmpty() || !userTransaction.addedItems.IsEmpty());
}

void GetActivePurchasablesRequest::Fields(Archive& field) {
  field("platform", platform);
  field("tags", tags);
  field("includeExpired", includeExpired);
  field("nextScheduling", nextScheduling);
}

void GetActivePurchasableRequest::Fields(Archive& field) {
  field("platform", platform);
  field("purchasable", purchasable);
  field("nextScheduling", nextScheduling);
}

void GetActiveContainersRequest::Fields(Archive& field) {
  field("platform", platform);
  field("tags", tags);
  field("includeExpired", includeExpired);
  field("nextScheduling", nextScheduling);
}

void StartPurchaseRequest::Fields(Archive& field) {
  field("purchasableId", purchasableId);
  field("platform", platform);
  field("amount", amount);
  field("containerId", containerId);
}

void CompletePurchaseRequest::Fields(Archive& field) {
  field("transactionId", transactionId);
  field("platform", platform);
  field("productId", productId);
  field("receipt", receipt);
  field("price", price);
  field("currCode", currCode);
}

CompletePurchaseRequest& CompletePurchaseRequest::AddCustomParameters(
    const Optional<OrderedMap<std::string, Json>>& parameters) {
  if (!parameters) return *this;
  const std::pair<const char*, std::string CompletePurchaseRequest::*> texts[] = {
      {"transactionId", &CompletePurchaseRequest::transactionId},
      {"platform", &CompletePurchaseRequest::platform},
      {"productId", &CompletePurchaseRequest::productId},
      {"receipt", &CompletePurchaseRequest::receipt},
      {"currCode", &CompletePurchaseRequest::currCode}};
  for (const auto& [name, member] : texts) {
    const Json* value = parameters->Find(name);
    // A missing or non-text value leaves the member as it was, while a present one overwrites it,
    // even a transaction id or platform set before.
    if (value && value->IsString()) this->*member = value->AsString();
  }
  if (const Json* value = parameters->Find("price"); value && value->IsNumber()) {
    price = value->IntOr(0);
  }
  return *this;
}

void RecoverPendingPurchaseRequest::Fields(Archive& field) {
  field("platform", platform);
  field("productId", productId);
  field("receipt", receipt);
  field("price", price);
  field("currCode", currCode);
}

}  // namespace tresk::store
