#pragma once

#include <string_view>

#include "platform/base/enum_names.h"

namespace tresk::data {

enum class CurrencyType {
  Coins,
  Tokens,
  FreeSpins,
  Tickets,
  XP,
  GameTickets,
  ExtraTickets,
  SpecialTickets,
  TombolaFreeCards,
  TombolaTokenCards,
  TombolaPaidCards,
  Consonant,
  Vowel,
  JollyPoint,
  TransResource,
  FoodTruckIngredient,
  GoldenPassTableTicket,
  SeasonPassCoins,
  Bombs,
  Gems,
  GemsPartial,
  GemsWalletExpansion,
  Pickaxe,
};
TRESK_ENUM_NAMES(CurrencyType, Coins, Tokens, FreeSpins, Tickets, XP, GameTickets, ExtraTickets,
                 SpecialTickets, TombolaFreeCards, TombolaTokenCards, TombolaPaidCards, Consonant,
                 Vowel, JollyPoint, TransResource, FoodTruckIngredient, GoldenPassTableTicket,
                 SeasonPassCoins, Bombs, Gems, GemsPartial, GemsWalletExpansion, Pickaxe);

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
