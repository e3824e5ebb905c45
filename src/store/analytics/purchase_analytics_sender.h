#pragma once

#include <string>

#include "analytics/suppliers.h"
#include "platform/engine/scene/component.h"
#include "store/purchasing/korvex_iap_purchaser.h"

namespace tresk::store {

/// The store's order id, as its receipt holds it.
struct ProductExtensions {
  /// The transaction id when the receipt holds none.
  static std::string GetOrderId(const sdk::StoreProduct& product);
};

/// The prices of a sale as the analytics report them.
class PurchaseFacts : public Component, public analytics::IPurchaseFacts {
 public:
  Decimal NetPrice(const sdk::StoreProduct& product) const override;
  std::string GetOrderId(const sdk::StoreProduct& product) const override {
    return ProductExtensions::GetOrderId(product);
  }
};

/// Turns the purchasing service's events into the purchase funnel's analytics.
struct PurchaseAnalyticsSender {
  static void RegisterAnalyticsEvents();

  static void OnPurchaseStarted(const sdk::StoreProduct& product,
                                const Optional<PurchasableInstance>& purchasable,
                                const std::string& containerId);
  static void OnPurchaseSucceeded(const sdk::StoreProduct& product,
                                  const CompletePurchaseResponse& response,
                                  const Optional<PurchasableInstance>& purchasable,
                                  const std::string& containerId);
  static void OnPurchaseFailed(const sdk::StoreProduct& product,
                               const IKorvexPurchaser::PurchaseException& exception,
                               const Optional<PurchasableInstance>& purchasable,
                               const std::string& containerId);
  /// A purchase the player cancelled in the store's own dialog.
  static void OnPurchaseCancelled(const sdk::StoreProduct& product);
  /// Any other failure; `offerId` is reported as the short code.
  static void OnPurchaseFailedAnalytics(const sdk::StoreProduct& product,
                                        const IKorvexPurchaser::PurchaseException& exception,
                                        const std::string& offerId);
  static void OnPurchaseRecoverBegan(const sdk::StoreProduct& product);
};

}  // namespace tresk::store
