#pragma once

#include <string>

#include "data/currency/currency.h"
#include "store/purchasing/purchasing_records.h"

namespace tresk::store {

/// The costs and rewards of a purchasable as amounts of currency.
struct PurchasableInstanceExtensions {
  /// The currency costs, in order; costs that are no currency are skipped.
  static List<data::Currency> GetPaymentCurrencies(const PurchasableInstance& instance);
  /// The currency rewards, in order; rewards that name no currency are skipped.
  static List<data::Currency> GetRewardCurrencies(const PurchasableInstance& instance);
  static Optional<data::Currency> TryGetSpecificCurrencyFromCosts(
      const PurchasableInstance& instance, data::CurrencyType currency);
  static Optional<data::Currency> TryGetSpecificCurrencyFromRewards(
      const PurchasableInstance& instance, data::CurrencyType currency);
  /// The product of an in-app purchasable; empty for any other.
  static std::string TryGetPurchasingProductName(const PurchasableInstance& instance);
};

}  // namespace tresk::store
