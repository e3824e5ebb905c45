/*
 * Passes product lookups on to the current purchasing service and answers the other calls with
 * fixed results, without asking any service.
 */
#include "store/legacy/iap_manager.h"

#include "store/catalogue/tresk_korvex_purchasing_service.h"

namespace tresk::store {
namespace {

Promise<cloud::PurchaseResult> NotInited() {
  return Promise<cloud::PurchaseResult>::Rejected(InvalidOperationError("purchaser not inited"));
}

}  // namespace

Optional<sdk::StoreProduct> IAPManager::GetProductData(const std::string& id) const {
  // Asked for at each call, so the service may come or go between calls; without one the answer is
  // empty.
  const auto purchasing = Purchasing();
  return purchasing ? purchasing->GetProductInfo(id) : Optional<sdk::StoreProduct>();
}

Promise<cloud::PurchaseResult> IAPManager::Purchase(std::string, std::string) {
  return NotInited();
}

List<Promise<cloud::PurchaseResult>> IAPManager::ConsumeRecoveredPurchases(
    const List<std::string>&) {
  return {};
}

// Fulfilled, not rejected: a caller sees no error, only that nothing was restored.
Promise<bool> IAPManager::RestorePurchases() { return Promise<bool>::Fulfilled(false); }

Promise<cloud::PurchaseResult> IAPManager::PurchaseVirtualGood(std::string, data::CurrencyType) {
  return NotInited();
}

}  // namespace tresk::store
