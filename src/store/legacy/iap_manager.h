#pragma once

#include <string>

#include "cloud/records/account_records.h"
#include "data/currency/currency_type.h"
#include "foundation/async/promise.h"
#include "platform/sdk/store.h"

namespace tresk::store {

/// The older purchase layer's facade. Only its product data is still live, read from the current
/// purchaser; its purchases answer that it has no purchaser, as the store screens no longer buy
/// through it.
class IIAPManager {
 public:
  virtual ~IIAPManager() = default;
  virtual Optional<sdk::StoreProduct> GetProductData(const std::string& id) const = 0;
  virtual Promise<cloud::PurchaseResult> Purchase(std::string id, std::string analyticsId) = 0;
  virtual List<Promise<cloud::PurchaseResult>> ConsumeRecoveredPurchases(
      const List<std::string>& ids) = 0;
  virtual Promise<bool> RestorePurchases() = 0;
  virtual Promise<cloud::PurchaseResult> PurchaseVirtualGood(std::string id,
                                                             data::CurrencyType currency) = 0;
};

class IAPManager : public RefCounted, public IIAPManager {
 public:
  Optional<sdk::StoreProduct> GetProductData(const std::string& id) const override;
  Promise<cloud::PurchaseResult> Purchase(std::string id, std::string analyticsId) override;
  List<Promise<cloud::PurchaseResult>> ConsumeRecoveredPurchases(
      const List<std::string>& ids) override;
  Promise<bool> RestorePurchases() override;
  Promise<cloud::PurchaseResult> PurchaseVirtualGood(std::string id,
                                                     data::CurrencyType currency) override;
};

}  // namespace tresk::store
