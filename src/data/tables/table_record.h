#pragma once

#include <cstdint>
#include <string>

#include "data/config/config_object.h"
#include "data/currency/currency.h"
#include "data/user/user_parts.h"

namespace tresk::data {

struct SerializationWeightedMultiplier {
  void Fields(Archive& field);

  double w = 0;
  double v = 0;
};

/// By the name of a kind of currency.
struct SerializationVideoMultiplier {
  void Fields(Archive& field);

  std::string type;
  float value = 0;
};

/// By the server's id of a currency.
struct SerializationKorvexVideoMultiplayer {
  void Fields(Archive& field);

  std::string id;
  float amount = 0;
};

/// What a table gives towards the food truck.
struct FoodTruckTableIngredients {
  void Fields(Archive& field);

  int min = 0;
  int max = 0;
  std::string overrideChooseLabel;
  List<std::string> ingredients;
  List<std::string> newIngredients;
};

struct ChatSettings {
  void Fields(Archive& field);

  bool enabled = true;
  List<std::string> channels = {"Text", "Phrases", "Emoji"};
};

/// One table as the server's catalogue describes it, under the table's id as its name. The game
/// reads it as a `TableConfig`.
struct SerializationTableConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"table"};
  void Fields(Archive& field) override;

  std::string id;
  std::string matchmakingGroup;
  std::string assetBundleUrl;
  int players = 0;
  bool visible = false;
  std::string playMode;
  int points = 11;
  bool napola = false;
  bool ace = false;
  bool rebello = false;
  bool treskone = false;
  std::string material;
  bool free = false;
  SerializationCurrency bet;
  SerializationCurrency fee{.type = "Tokens"};
  SerializationCurrency goldenPassTableTicket;
  std::string betType;
  double betWinMulti = 0;
  Optional<List<SerializationWeightedMultiplier>> betWinMultiWeighted;
  Optional<List<SerializationWeightedMultiplier>> feeWinMulti;
  std::string unlockDate;
  UnlockAction unlockAction;
  bool canRematch = false;
  bool canInvite = false;
  List<int> inactiveForLeagues;
  bool missionDisabled = false;
  std::string expirationDate;
  int sortOrder = 0;
  Optional<List<SerializationVideoMultiplier>> videoMultipliers;
  FoodTruckTableIngredients foodTruckIngredients;
  bool fallbackToOffline = true;
  Optional<ChatSettings> chat;
  float overrideTimerMMTresk = 0;
  float overrideTimerMMTreskone = 0;
  /// These two replace `bet` and `fee`.
  Optional<backend::PaymentAmount> korvexBet;
  Optional<backend::PaymentAmount> korvexFee;
  List<backend::PaymentAmount> tableExtraCost;
  List<SerializationKorvexVideoMultiplayer> korvexVideoMultipliers;
};

}  // namespace tresk::data
