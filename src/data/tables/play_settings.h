#pragma once

#include "foundation/preferences/persistent_property.h"

namespace tresk::data {

/// How the player likes the table to look and behave; `Singleton<PlaySettings>()`.
struct PlaySettings {
  BetterPersistentString Deck{"SettingDeck", "Napoletane"};
  /// The colour of the felt, at the tables that have none of their own.
  BetterPersistentInt Table{"SettingTable"};
  BetterPersistentBool Vibration{"SettingVibration"};
  /// Off, a card keeps its place in the hand when its neighbours are played.
  BetterPersistentBool ReorderHand{"SettingReorderHand", true};
  BetterPersistentBool RotateOnTable{"SettingRotateOnTable", true};
  BetterPersistentBool Chat{"SettingChat", true};
  /// The strength of the single-player bot, from 0 to 2.
  BetterPersistentInt Level{"SettingLevel", 1};
  /// From 0, the slowest, to 3.
  BetterPersistentInt AnimationsSpeed{"SettingAnimationsSpeed", 1};
};

}  // namespace tresk::data
