#pragma once

#include "platform/base/archive.h"

namespace tresk::rules {

/// The medieval war's gems, "gems" "default" of the configuration: the server mines, caps and
/// spends them by it, and the game shows them.
struct GemsRules {
  void Fields(Archive& field);

  /// The most a player holds, before any wallet expansion.
  int gemsBaseLimit = 0;
  int gemsStartingAmount = 0;
  /// What a match with a gem repairs of the own castle.
  int gemsHealingPower = 0;
  /// What a match with a gem adds to the damage.
  int gemsAttackingPower = 0;
  bool isWalletExpansionPrizeVisible = false;
};

}  // namespace tresk::rules
