/*
 * Lists the currencies by which gains are matched to their sources and balances, together with
 * their names.
 */
#pragma once

#include "platform/base/enum_names.h"

namespace tresk::ui {

/// The kinds of currency that the game counts, shows and hands out.
enum class CurrencyType {
  // The values follow from the order, starting at 0, so an entry put in the middle renumbers those
  // after it.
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
// Repeats the enumerators in order; a new currency has to be added here as well.
TRESK_ENUM_NAMES(CurrencyType, Coins, Tokens, FreeSpins, Tickets, XP, GameTickets, ExtraTickets,
                 SpecialTickets, TombolaFreeCards, TombolaTokenCards, TombolaPaidCards, Consonant,
                 Vowel, JollyPoint, TransResource, FoodTruckIngredient, GoldenPassTableTicket,
                 SeasonPassCoins, Bombs, Gems, GemsPartial, GemsWalletExpansion, Pickaxe);

}  // namespace tresk::ui
