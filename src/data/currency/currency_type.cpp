#include "data/currency/currency_type.h"

#include "platform/base/format.h"

namespace tresk::data {
namespace {

using enum CurrencyType;

struct CurrencyId {
  CurrencyType type;
  std::string_view key;
  bool isInPrices = false;
};

constexpr CurrencyId kCurrencyIds[] = {
    {Coins, "coins", true},
    {Tokens, "tokens", true},
    {GoldenPassTableTicket, "seasonpass", true},
    {SeasonPassCoins, "passPoints", true},
    {Bombs, "warbomb", true},
    {Gems, "gems", true},
    {GemsPartial, "partial.gems", true},
    {GemsWalletExpansion, "gemsWalletExpansion", true},
    {Pickaxe, "pickaxe", true},
    {FreeSpins, "spins"},
    {XP, "xp"},
    {GameTickets, "tickets.game"},
    {ExtraTickets, "tickets.extra"},
    {SpecialTickets, "tickets.special"},
    {TombolaFreeCards, "tombola.freeCard"},
    {TombolaTokenCards, "tombola.tokenCard"},
    {TombolaPaidCards, "tombola.paidCard"},
    {Consonant, "guessTheWord.consonant"},
    {Vowel, "guessTheWord.vowel"},
};

constexpr std::string_view kCurrencyPrefix = "currency.";
constexpr std::string_view kItemPrefix = "items.";

}  // namespace

CurrencyType CurrencyConversion::GetCurrencyType(std::string_view currencyId) {
  const auto key = currencyId.starts_with(kCurrencyPrefix) ? InventoryKey(currencyId) : currencyId;
  for (const auto& known : kCurrencyIds) {
    if (known.isInPrices && known.key == key) return known.type;
  }
  throw ArgumentError(Format("Cannot find currency of type {0}", currencyId));
}

std::string_view CurrencyConversion::GetInventoryKey(CurrencyType type) {
  for (const auto& known : kCurrencyIds) {
    if (known.type == type) return known.key;
  }
  return {};
}

std::string_view InventoryKey(std::string_view id) {
  for (const auto prefix : {kCurrencyPrefix, kItemPrefix}) {
    if (id.starts_with(prefix)) return id.substr(prefix.size());
  }
  return id;
}

}  // namespace tresk::data
