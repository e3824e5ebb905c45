/*
 * Reads a purchasable's costs and rewards as typed amounts of currency. Both lists run through one
 * conversion that turns each id into a currency kind and drops those that have none, keeping the
 * order. The purchaser relies on the costs to check what the player can pay, and the out-of-store
 * manager sums the rewards.
 */
#include "store/entry/purchasable_instance_extensions.h"

#include "platform/base/text.h"

namespace tresk::store {
namespace {

/// The kind of a currency id, with or without "currency."; empty for an id that names none.
Optional<data::CurrencyType> KindOf(std::string_view id) {
  // Nine is the length of "currency.", so "currency.coins" is looked up as "coins".
  if (id.starts_with("currency.")) id.remove_prefix(9);
  for (const auto kind : EnumValues<data::CurrencyType>()) {
    // Enum names are tried first, in any letter case; the conversion below handles ids that match
    // none of them.
    if (ToLower(EnumName(kind)) == ToLower(id)) return kind;
  }
  try {
    return data::CurrencyConversion::GetCurrencyType(id);
  } catch (const ArgumentError&) {
    return {};
  }
}

template <class Amount>
List<data::Currency> Currencies(const List<Amount>& amounts, bool onlyCurrencyIds) {
  List<data::Currency> currencies;
  for (const auto& amount : amounts) {
    // Costs must carry the "currency" prefix, so a cost named just "coins" is skipped, while a
    // reward of that name counts.
    if (onlyCurrencyIds && !amount.id.starts_with("currency")) continue;
    if (const auto kind = KindOf(amount.id)) currencies.Add({*kind, amount.amount});
  }
  return currencies;
}

Optional<data::Currency> FirstOf(const List<data::Currency>& currencies,
                                 data::CurrencyType currency) {
  // The first entry wins; later amounts of the same currency are not added to it.
  for (const auto& found : currencies) {
    if (found.type == currency) return found;
  }
  return {};
}

}  // namespace

List<data::Currency> PurchasableInstanceExtensions::GetPaymentCurrencies(
    const PurchasableInstance& instance) {
  return Currencies(instance.costs, true);
}

List<data::Currency> PurchasableInstanceExtensions::GetRewardCurrencies(
    const PurchasableInstance& instance) {
  return Currencies(instance.rewards, false);
}

Optional<data::Currency> PurchasableInstanceExtensions::TryGetSpecificCurrencyFromCosts(
    const PurchasableInstance& instance, data::CurrencyType currency) {
  return FirstOf(GetPaymentCurrencies(instance), currency);
}

Optional<data::Currency> PurchasableInstanceExtensions::TryGetSpecificCurrencyFromRewards(
    const PurchasableInstance& instance, data::CurrencyType currency) {
  return FirstOf(GetRewardCurrencies(instance), currency);
}

std::string PurchasableInstanceExtensions::TryGetPurchasingProductName(
    const PurchasableInstance& instance) {
  if (!instance.IsIap()) return {};
  for (const auto& cost : instance.costs) {
    // "iap.starter" gives "starter". The first cost that contains the marker decides.
    if (Contains(cost.id, "iap.")) return Replace(cost.id, "iap.", "");
  }
  return {};
}

}  // namespace tresk::store
