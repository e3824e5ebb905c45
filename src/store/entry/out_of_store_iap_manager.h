#pragma once

#include <functional>
#include <string>

#include "foundation/async/promise.h"
#include "foundation/services/located.h"
#include "platform/engine/scene/component.h"
#include "store/catalogue/store_item.h"
#include "ui/labels/localized_labels.h"

namespace tresk::data {
struct InventoryUpdate;
}

namespace tresk::store {

/// Goods that a purchase may bring in while its answer is lost, by the server's own word on
/// another way: `holds(purchasableId)` is true once the player holds what that purchase buys.
/// A feature that sells such a thing once adds one, `app.Add(store::HeldAfterAll{...})`.
struct HeldAfterAll {
  std::function<bool(const std::string& purchasableId)> holds;
  /// How the feature says that a purchase given up on went through after all, once its goods come
  /// in; without it, the purchase's own words do.
  std::function<void()> tellBought;
};

/// How offers, events and priced buttons buy outside the store: it waits for purchasing, buys,
/// and tells the outcome in a toast. `ServiceLocator::OutOfStoreIAPManager()`.
class OutOfStoreIAPManager : public Component, public ui::IStoreItemSource {
 public:
  Optional<sdk::StoreProduct> GetProductData(const std::string& id) const;
  /// Fulfilled with the answer, also when the server refused; rejected on an error. Purchasing
  /// that does not come up in time fails the purchase, and is tried again at the next open-app.
  /// An error is told as a failed purchase, unless the player holds what it buys all the same
  /// (`HeldAfterAll`): then its feature tells it. A purchase told as failed that the server
  /// completes after all is told as bought once, wherever the player is: as purchasing has its
  /// completion answered at last, or as its feature sees its goods come in.
  Promise<CompletePurchaseResponse> PurchaseProduct(std::string productId,
                                                    std::string analyticsId = {});
  Promise<List<GSStoreWrapper>> GetStoreItems();
  Promise<> Refresh();

  Promise<List<Item>> GetItemRewards() override;

  /// A purchase given up on whose goods its feature has told as come in: told no more.
  void ForgetGivenUp(const std::string& productId);
  /// Tells that a purchase given up on, here or on the store's page, was completed after all,
  /// unless its feature has told it.
  void TellBoughtAfterAll(const std::string& purchasableId);

 private:
  Task<> WaitForPurchasing();
  Task<CompletePurchaseResponse> Buy(std::string productId);
  void AwaitGoods(const std::string& productId);
  void OnInventoryUpdated(const data::InventoryUpdate& update);
  Task<> TellGoodsCameIn();

  /// Purchases told as failed that may still be completed.
  List<std::string> givenUp_;
  bool listening_ = false;
};

}  // namespace tresk::store

TRESK_LOCATED(OutOfStoreIAPManager, store::OutOfStoreIAPManager)
