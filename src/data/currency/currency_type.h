#pragma once

#include <string_view>

#include "ui/currency_gain/currency_type.h"

namespace tresk::data {

using ui::CurrencyType;

/// Between the kinds of currency and the ids by which the server knows them.
struct CurrencyConversion {
  /// The kind of a currency that prices are given in, with or without "currency.". The case counts.
  /// Throws ArgumentError for any other id.
  static CurrencyType GetCurrencyType(std::string_view currencyId);
  /// The key of a kind's balance in the inventory; empty for a kind that has no single balance.
  static std::string_view GetInventoryKey(CurrencyType type);
};

/// An id as the inventory keeps it: without a leading "currency." or "items.".
std::string_view InventoryKey(std::string_view id);

}  // namespace tresk::data
