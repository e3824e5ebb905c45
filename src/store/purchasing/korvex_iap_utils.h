#pragma once

#include <string>
#include <string_view>

#include "platform/sdk/store_product.h"

namespace tresk::store {

/// The price texts of the store's products, their currency symbols, and the net price of a sale
/// for the analytics: without the country's VAT and the store's share.
struct KorvexIAPUtils {
  /// `discount` is a percentage: with one, the price before it is shown.
  static std::string FormatProductPrice(const sdk::StoreProduct& product, Decimal defaultPrice,
                                        float discount);
  static bool CurrencySymbolLeft(std::string_view isoCode);
  /// The code itself for a currency without a symbol.
  static std::string GetCurrencySymbol(std::string_view isoCode);
  static float GetNetPrice(const sdk::StoreProduct& metadata, std::string_view country);
  static float GetVat(std::string_view country);
};

/// The price texts of a platform product as the store's labels show them: the same symbols and
/// rules as the purchasing service's, without its discount.
struct ProductMetadataExtensions {
  /// "4,99 €" or "$ 4.99", in the device's number format.
  static std::string FormatPrice(Decimal value, std::string_view isoCode);
  static std::string FormatPrice(float value, std::string_view isoCode);
  static std::string FormatProductPrice(const sdk::StoreProduct& metadata);
  static std::string GetFormattedPriceString(const sdk::StoreProduct& metadata) {
    return FormatProductPrice(metadata);
  }
  static bool CurrencySymbolLeft(std::string_view isoCode) {
    return KorvexIAPUtils::CurrencySymbolLeft(isoCode);
  }
  static std::string GetCurrencySymbol(std::string_view isoCode) {
    return KorvexIAPUtils::GetCurrencySymbol(isoCode);
  }
  static float GetVat(std::string_view country) { return KorvexIAPUtils::GetVat(country); }
  static float GetNetPrice(const sdk::StoreProduct& metadata, std::string_view country) {
    return KorvexIAPUtils::GetNetPrice(metadata, country);
  }
};

}  // namespace tresk::store
