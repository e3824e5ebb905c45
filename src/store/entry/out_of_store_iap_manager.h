#pragma once

#include "foundation/async/promise.h"
#include "foundation/services/located.h"
#include "platform/engine/scene/component.h"
#include "store/catalogue/store_item.h"
#include "ui/labels/localized_labels.h"

namespace tresk::store {

/// How offers, events and priced buttons buy outside the store: it waits for purchasing, buys,
/// and tells the outcome in a toast. `ServiceLocator::OutOfStoreIAPManager()`.
class OutOfStoreIAPManager : public Component, public ui::IStoreItemSource {
 public:
  Optional<sdk::StoreProduct> GetProductData(const std::string& id) const;
  /// Fulfilled with the answer, also when the server refused; rejected on an error. Purchasing
  /// that does not come up in time fails the purchase, and is tried again at the next open-app.
  Promise<CompletePurchaseResponse> PurchaseProduct(std::string productId,
                                                    std::string analyticsId = {});
  Promise<List<GSStoreWrapper>> GetStoreItems();
  Promise<> Refresh();

  Promise<List<Item>> GetItemRewards() override;

 private:
  Task<> WaitForPurchasing();
  Task<CompletePurchaseResponse> Buy(std::string productId);
};

}  // namespace tresk::store

TRESK_LOCATED(OutOfStoreIAPManager, store::OutOfStoreIAPManager)
