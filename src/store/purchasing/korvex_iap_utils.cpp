/*
 * Turns a product's localized price into label text and works out what a sale leaves after tax and
 * the store's share. Both price paths end in ProductMetadataExtensions::FormatPrice, which formats
 * the number for the current culture and places the symbol; KorvexIAPUtils adds the fallback price
 * and the price before a discount. The two tables are constant and searched from the start, so the
 * functions keep no state and need no setup.
 */
#include "store/purchasing/korvex_iap_utils.h"

#include <cmath>
#include <utility>

#include "platform/base/format.h"

namespace tresk::store {
namespace {

constexpr std::pair<std::string_view, std::string_view> kSymbols[] = {
    {"AED", "د.إ.\u200f"}, {"AFN", "؋"},          {"ALL", "Lek"},        {"AMD", "դր."},
    {"ARS", "$"},          {"AUD", "$"},          {"AZN", "man."},       {"BAM", "KM"},
    {"BDT", "৳"},          {"BGN", "лв."},        {"BHD", "د.ب.\u200f"}, {"BND", "$"},
    {"BOB", "$b"},         {"BRL", "R$"},         {"BYR", "р."},         {"BZD", "BZ$"},
    {"CAD", "$"},          {"CHF", "fr."},        {"CLP", "$"},          {"CNY", "¥"},
    {"COP", "$"},          {"CRC", "₡"},          {"CSD", "Din."},       {"CZK", "Kč"},
    {"DKK", "kr."},        {"DOP", "RD$"},        {"DZD", "DZD"},        {"EEK", "kr"},
    {"EGP", "ج.م.\u200f"}, {"ETB", "ETB"},        {"EUR", "€"},          {"GBP", "£"},
    {"GEL", "Lari"},       {"GTQ", "Q"},          {"HKD", "HK$"},        {"HNL", "L."},
    {"HRK", "kn"},         {"HUF", "Ft"},         {"IDR", "Rp"},         {"ILS", "₪"},
    {"INR", "रु"},          {"IQD", "د.ع.\u200f"}, {"IRR", "ريال"},       {"ISK", "kr."},
    {"JMD", "J$"},         {"JOD", "د.ا.\u200f"}, {"JPY", "¥"},          {"KES", "S"},
    {"KGS", "сом"},        {"KHR", "៛"},          {"KRW", "₩"},          {"KWD", "د.ك.\u200f"},
    {"KZT", "Т"},          {"LAK", "₭"},          {"LBP", "ل.ل.\u200f"}, {"LKR", "රු."},
    {"LTL", "Lt"},         {"LVL", "Ls"},         {"LYD", "د.ل.\u200f"}, {"MAD", "د.م.\u200f"},
    {"MKD", "ден."},       {"MNT", "₮"},          {"MOP", "MOP"},        {"MVR", "ރ."},
    {"MXN", "$"},          {"MYR", "RM"},         {"NIO", "N"},          {"NOK", "kr"},
    {"NPR", "रु"},          {"NZD", "$"},          {"OMR", "ر.ع.\u200f"}, {"PAB", "B/."},
    {"PEN", "S/."},        {"PHP", "PhP"},        {"PKR", "Rs"},         {"PLN", "zł"},
    {"PYG", "Gs"},         {"QAR", "ر.ق.\u200f"}, {"RON", "lei"},        {"RSD", "Din."},
    {"RUB", "р."},         {"RWF", "RWF"},        {"SAR", "ر.س.\u200f"}, {"SEK", "kr"},
    {"SGD", "$"},          {"SYP", "ل.س.\u200f"}, {"THB", "฿"},          {"TJS", "т.р."},
    {"TMT", "m."},         {"TND", "د.ت.\u200f"}, {"TRY", "TL"},         {"TTD", "TT$"},
    {"TWD", "NT$"},        {"UAH", "₴"},          {"USD", "$"},          {"UYU", "$U"},
    {"UZS", "so'm"},       {"VEF", "Bs."},        {"VND", "₫"},          {"XOF", "XOF"},
    {"YER", "ر.ي.\u200f"}, {"ZAR", "R"},          {"ZWL", "Z$"},
};

// Rates are fractions, so 0.20f is 20 percent, keyed by country code and not by currency.
constexpr std::pair<std::string_view, float> kVat[] = {
    {"AT", 0.20f}, {"BE", 0.21f}, {"BG", 0.20f}, {"CY", 0.19f}, {"CZ", 0.21f}, {"DE", 0.19f},
    {"DK", 0.25f}, {"EE", 0.20f}, {"ES", 0.21f}, {"FI", 0.24f}, {"FR", 0.20f}, {"GB", 0.20f},
    {"GR", 0.23f}, {"HR", 0.19f}, {"HU", 0.27f}, {"IE", 0.23f}, {"IT", 0.22f}, {"LT", 0.21f},
    {"LU", 0.17f}, {"LV", 0.21f}, {"MT", 0.18f}, {"NL", 0.21f}, {"PL", 0.23f}, {"PT", 0.23f},
    {"RO", 0.24f}, {"SE", 0.25f}, {"SI", 0.22f}, {"SK", 0.20f},
};

}  // namespace

std::string KorvexIAPUtils::FormatProductPrice(const sdk::StoreProduct& product,
                                               Decimal defaultPrice, float discount) {
  Decimal price = product.localizedPrice;
  // A price of 0.01 or less counts as not filled in, and `defaultPrice` stands in for it, still
  // shown with the product's own currency code.
  if (price <= Decimal::Parse("0.01")) price = defaultPrice;
  if (discount != 0) {
    // The price before the discount, brought to an ending of .49 or .99.
    const float before = static_cast<float>(price.ToDouble()) / (discount * -0.01f + 1);
    // For example, 4.99 at a discount of 20 is 4.99 / 0.8 = 6.2375: the whole part is 6 and the
    // rest is under 0.5, so the label shows 6.49. At 50 it is 9.98, which gives 9.99.
    const float whole = std::floor(before);
    price = Decimal::FromDouble(whole) + Decimal::Parse(before - whole < 0.5f ? "0.49" : "0.99");
  }
  return ProductMetadataExtensions::FormatPrice(price, product.isoCurrencyCode);
}

std::string ProductMetadataExtensions::FormatPrice(Decimal value, std::string_view isoCode) {
  const std::string amount = value.ToString("0.00", Culture::Current());
  const std::string symbol = GetCurrencySymbol(isoCode);
  return CurrencySymbolLeft(isoCode) ? symbol + " " + amount : amount + " " + symbol;
}

std::string ProductMetadataExtensions::FormatPrice(float value, std::string_view isoCode) {
  return FormatPrice(Decimal::FromDouble(value), isoCode);
}

std::string ProductMetadataExtensions::FormatProductPrice(const sdk::StoreProduct& metadata) {
  return FormatPrice(metadata.localizedPrice, metadata.isoCurrencyCode);
}

bool KorvexIAPUtils::CurrencySymbolLeft(std::string_view isoCode) {
  return isoCode == "USD" || isoCode == "BRL";
}

std::string KorvexIAPUtils::GetCurrencySymbol(std::string_view isoCode) {
  if (isoCode.empty()) return {};
  for (const auto& [code, symbol] : kSymbols) {
    if (code == isoCode) return std::string(symbol);
  }
  return std::string(isoCode);
}

float KorvexIAPUtils::GetVat(std::string_view country) {
  for (const auto& [code, rate] : kVat) {
    if (code == country) return rate;
  }
  // An unlisted country counts as having no VAT, so GetNetPrice then takes off only the store's
  // share.
  return 0;
}

float KorvexIAPUtils::GetNetPrice(const sdk::StoreProduct& metadata, std::string_view country) {
  // The price includes the tax, hence the division: 11.90 in DE is 11.90 / 1.19 = 10.00, and 70
  // percent of that is 7.00. The result stays in the product's own currency.
  return static_cast<float>(metadata.localizedPrice.ToDouble()) / (1 + GetVat(country)) * 0.7f;
}

}  // namespace tresk::store
