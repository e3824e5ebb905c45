/*
 * Translates between currency kinds and server ids by searching one table, rules::kCurrencyKeys,
 * in both directions.
 */
#include "data/currency/currency_type.h"

#include "platform/base/enum_names.h"
#include "platform/base/format.h"
#include "rules/config/currency_keys.h"

namespace tresk::data {
namespace {

constexpr std::string_view kCurrencyPrefix = "currency.";
constexpr std::string_view kItemPrefix = "items.";

}  // namespace

CurrencyType CurrencyConversion::GetCurrencyType(std::string_view currencyId) {
  // Only "currency." is removed here. An id that starts with "items." is compared whole.
  const auto key = currencyId.starts_with(kCurrencyPrefix) ? InventoryKey(currencyId) : currencyId;
  for (const auto& known : rules::kCurrencyKeys) {
    // The inPrices test applies in this direction only; GetInventoryKey also finds kinds that
    // prices do not use.
    if (known.inPrices && known.key == key) return ParseEnum<CurrencyType>(known.kind);
  }
  throw ArgumentError(Format("Cannot find currency of type {0}", currencyId));
}

std::string_view CurrencyConversion::GetInventoryKey(CurrencyType type) {
  const std::string kind = EnumName(type);
  for (const auto& known : rules::kCurrencyKeys) {
    if (known.kind == kind) return known.key;
  }
  return {};
}

std::string_view InventoryKey(std::string_view id) {
  for (const auto prefix : {kCurrencyPrefix, kItemPrefix}) {
    // Removes one prefix at most. The result is a view into the caller's text and must not outlive
    // it.
    if (id.starts_with(prefix)) return id.substr(prefix.size());
  }
  return id;
}

}  // namespace tresk::data
