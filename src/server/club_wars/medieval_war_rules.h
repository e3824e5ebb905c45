#pragma once

#include <string>

#include "platform/base/archive.h"
#include "platform/base/json.h"
#include "platform/base/list.h"
#include "rules/config/gems_rules.h"
#include "server/club_wars/war_prizes.h"

// What the server reads of the medieval war's configuration.
namespace tresk::server {

struct BoostTable {
  void Fields(Archive& field);
  int boostMultiplier = 0;
  std::string tableId;
};

/// The published "medievalWar", which the game reads too: the tables and the figures of an attack.
struct WarConfig {
  void Fields(Archive& field);
  void Validate() const;
  bool IsWarTable(std::string_view id) const;
  /// The multiplier of a boost table; 1 for any other.
  int BoostOf(std::string_view id) const;

  std::string tableId;
  std::string tableIdDragon;
  List<BoostTable> tableIdsBoost;
  int gameplay_maxHp = 10000;
  int gameplay_pointsForAttack = 400;
  int gameplay_pointsForAttack_Draw = 150;
  int repairMaxDonationPlayer = 0;
  int logMessageLimit = 20;
  List<std::string> divisionAllowed;
  int warBombMaxQuantity = 30;
  std::string virtualGoodCurrency = "warbomb";
  /// The purchasable that grants the paid track.
  std::string intermediatePrizeIAP;
};

/// The published "gems".
using rules::GemsRules;

/// An amount of one ingredient, as the game's ingredient prize names it.
struct IngredientCost {
  void Fields(Archive& field);
  /// "ingredients.<id>", the player's balance of it.
  std::string CurrencyId() const { return "ingredients." + ingredientId; }
  Json Prize() const;

  std::string ingredientId;
  int64_t value = 0;
};

/// A window of each day or of the round, as offsets from the round's start or from midnight.
struct OffsetWindow {
  void Fields(Archive& field);
  std::string start;
  std::string end;
};

struct DragonRules {
  void Fields(Archive& field);
  std::string dragonId = "default";
  /// From the round's start.
  std::string arrival = "2d";
  /// At each club in turn.
  int stayHours = 6;
  int hp = 5;
  int damageValue = 200;
  int damageFrequencySeconds = 3600;
  int hpRecovered = 1000;
  int feedQuantity = 4;
  IngredientCost feedCost;
  int aboutToDragonTime = 3600;
};

/// What the members of the war's clubs are given as each round's siege is about to start: `lead`
/// before its active window opens, one broadcast each, which pays once.
struct WarBroadcastRules {
  void Fields(Archive& field);
  void Validate() const;
  std::string lead = "6h";
  int64_t bombs = 0;
  int64_t coins = 0;
  int64_t tokens = 0;
};

/// The server-only "medievalWarRules": the repairs, the dragon, the gems' windows, the bots, the
/// ladder and the final prizes.
struct WarRules {
  void Fields(Archive& field);
  void Validate() const;

  int clubsPerRound = 4;
  int repairBelowPercent = 60;
  int blocksNeeded = 10;
  IngredientCost blockCost;
  int repairHours = 2;
  int repairRecovered = 1500;
  DragonRules dragon;
  /// Of each day, in UTC: when the boost tables are played.
  List<OffsetWindow> boostHours;
  int boostMultiplier = 2;
  /// From the round's start.
  OffsetWindow gemsMine;
  OffsetWindow gemsUse;
  int partialGemsPerGem = 5;
  int playerRedeemThresold = 3;
  int botAttackMinutes = 240;
  /// The bots leave a castle alone at or below this share of its health, so that the players'
  /// own attacks, repairs and gems decide the war.
  int botAttackFloorPercent = 20;
  List<std::string> botClubNames;
  List<LadderRung> ladder;
  List<RankPrizes> finalPrizes;
  WarBroadcastRules broadcast;
};

}  // namespace tresk::server
