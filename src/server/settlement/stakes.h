#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/archive.h"
#include "platform/base/list.h"

namespace tresk::server {

class Call;
class Player;

/// So much of a currency, as the tables name it: {"type": "Coins", "value": 100}.
struct Amount {
  /// So much of the currency that the inventory knows by `id`, with or without "currency.".
  static Amount OfCurrency(std::string_view id, int64_t value);

  void Fields(Archive& field);
  /// The id of that currency in the inventory: "coins".
  std::string CurrencyId() const;

  std::string type;
  int64_t value = 0;
};

/// Adds each amount to the player's inventory.
void PayAmounts(Player& player, const List<Amount>& amounts);

/// What a match costs and what it can pay. It is settled at the start and kept with the match, so
/// a later change of the table does not reach it.
struct Stakes {
  void Fields(Archive& field);

  std::string tableId;
  std::string material;
  bool isTraining = false;
  bool isTreskone = false;
  /// Played over the server's relay, which settles it; otherwise against bots on the device.
  bool isOnline = false;
  int players = 2;
  /// The target, and the variants of the rules.
  int points = 0;
  bool napola = false;
  bool goldKing = false;
  bool aceTakesAll = false;
  double betMultiplier = 1;
  /// The multiplier that the player chose and a feature allowed: it is in the cost and the
  /// prizes already.
  int tableMultiplier = 1;
  List<Amount> cost;
  List<Amount> prizeForWin;
  List<Amount> prizeForDraw;
};

/// The configuration object "matchRules".
struct MatchRules {
  struct Experience {
    void Fields(Archive& field);

    int won = 0;
    int drawn = 0;
    int lost = 0;
  };

  void Fields(Archive& field);
  void Validate() const;

  Experience multiplayerExperience;
  Experience trainingExperience;
  /// The ids under which clients make up their own training tables, which cost nothing.
  List<std::string> trainingTableIds;
  /// What such a table pays when the catalogue has none of its id.
  Amount trainingPrize;
};

/// Draws the table's multipliers. Throws NotFound for a table that nobody can play at.
Stakes DrawStakes(Call& call, const std::string& tableId);
/// The matchmaking group that a table's players search in: the catalogue's, or "Table_" and its id.
std::string MatchmakingGroupOf(Call& call, const std::string& tableId);
/// Throws ConfigError for a table of the catalogue whose stakes cannot be read.
void CheckTables(Call& call);

}  // namespace tresk::server
