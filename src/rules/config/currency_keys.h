#pragma once

#include <string_view>

namespace tresk::rules {

/// A kind of currency as amounts name it ("Bombs"), and the key of its balance in the inventory
/// ("warbomb"), for the kinds that have one.
struct CurrencyKey {
  std::string_view kind;
  std::string_view key;
  /// Prices may be given in it.
  bool inPrices = false;
};

inline constexpr CurrencyKey kCurrencyKeys[] = {
    {"Coins", "coins", true},
    {"Tokens", "tokens", true},
    {"GoldenPassTableTicket", "seasonpass", true},
    {"SeasonPassCoins", "passPoints", true},
    {"Bombs", "warbomb", true},
    {"Gems", "gems", true},
    {"GemsPartial", "partial.gems", true},
    {"GemsWalletExpansion", "gemsWalletExpansion", true},
    {"Pickaxe", "pickaxe", true},
    {"FreeSpins", "spins"},
    {"XP", "xp"},
    {"GameTickets", "tickets.game"},
    {"ExtraTickets", "tickets.extra"},
    {"SpecialTickets", "tickets.special"},
    {"TombolaFreeCards", "tombola.freeCard"},
    {"TombolaTokenCards", "tombola.tokenCard"},
    {"TombolaPaidCards", "tombola.paidCard"},
    {"Consonant", "guessTheWord.consonant"},
    {"Vowel", "guessTheWord.vowel"},
};

}  // namespace tresk::rules
