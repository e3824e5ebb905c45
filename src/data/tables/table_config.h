#pragma once

#include <string>
#include <string_view>

#include "data/tables/table_record.h"
#include "foundation/collections/weighted_list.h"
#include "platform/base/date_time.h"
#include "rules/game_mode.h"

namespace tresk::data {

class TreskUser;

enum class PlayMode { SinglePlayer, Multiplayer, Training, Tutorial };
TRESK_ENUM_NAMES(PlayMode, SinglePlayer, Multiplayer, Training, Tutorial);

using WeightedMultipliers = Weighted<double>;

/// By how much a watched video multiplies the winnings in one currency.
struct VideoMultiplier {
  CurrencyType type = CurrencyType::Coins;
  float value = 1;
};

/// One table: who plays, by which rules, for what stake, and when it opens. Every lookup makes a
/// new one, so its holder may change it. A match shares its own, for the jackpot that it draws.
class TableConfig : public RefCounted {
 public:
  enum class CanPlayResult { CanPlay, NotEnoughTokens, NotEnoughCoins, LowLeague };

  static constexpr const char* SHORTCODE_NORMAL = "normal";
  static constexpr const char* SHORTCODE_TRESKONE = "treskone";
  static constexpr const char* MATERIAL_TABLE_0 = "Table_0";
  static constexpr const char* MATERIAL_TABLE_I = "Table_I";
  static constexpr const char* MATERIAL_TUTORIAL_V1 = "Table_Tutorial";
  static constexpr const char* MATERIAL_TUTORIAL_FTUE_2020_1 = "Table_TutorialV2_1";
  static constexpr const char* MATERIAL_TUTORIAL_FTUE_2020_2 = "Table_TutorialV2_2";
  static constexpr const char* MATERIAL_TUTORIAL_FTUE_2020_3 = "Table_TutorialV2_3";
  static constexpr const char* MATERIAL_TUTORIAL_FTUE_2023 = "Table_FTUE_2023";
  static constexpr const char* BetTypeWeighted = "Weighted";

  TableConfig() = default;
  explicit TableConfig(const SerializationTableConfig& record);

  /// A two-seat table without an id. A single-player one takes its rules from the settings.
  static Ref<TableConfig> CreateTreskBaseConfig(PlayMode playMode);
  static Ref<TableConfig> TutorialTable(int tutorialId);
  /// Plays for the stakes of another table: its bet, fee, their multipliers, and whether it
  /// offers missions, invites and rematches.
  void TakeStakesOf(const TableConfig& other);
  /// The earliest date, which means no date, for a text that is none.
  static DateTime ParseStringToDate(std::string_view value);

  /// Only the three tables of the 2020 tutorial count.
  static bool IsTutorialTable(std::string_view material);
  bool IsTutorialTable() const { return IsTutorialTable(material); }
  /// The scripted tutorial, 1 to 3, that a material is the table of; 0 for any other.
  static int TutorialOfMaterial(std::string_view material);
  bool IsTutorialFtue2023Table() const { return material == MATERIAL_TUTORIAL_FTUE_2023; }
  bool ShowPlayersInfo() const {
    return playMode == PlayMode::Multiplayer || IsTutorialFtue2023Table();
  }
  bool HidePiggy() const { return IsTutorialFtue2023Table(); }
  bool HideChat() const { return IsTutorialFtue2023Table(); }
  bool ChatEnabled() const { return !chat || chat->enabled; }

  /// No coins for a table without extra costs; absent when its extra costs are all of other kinds.
  Optional<Currency> BombTableCost() const { return ExtraCost(CurrencyType::Bombs); }
  Optional<Currency> GoldenPassTableTicket() const {
    return ExtraCost(CurrencyType::GoldenPassTableTicket);
  }

  bool IsWeighted() const { return betType == BetTypeWeighted; }
  /// What a win pays. At a weighted table it is zero until it has been drawn and set.
  Currency Jackpot() const;
  /// Ignored unless the table is weighted.
  void SetJackpot(const Currency& jackpot);
  /// What a win pays on the fee; absent unless there is exactly one multiplier.
  Optional<Currency> FixedFeeJackpot() const;

  bool HasVideoMultiplier() const { return !videoMultipliers.IsEmpty(); }
  float GetVideoMultiplier(CurrencyType type) const;
  /// With `round`, to the nearest hundred.
  Currency GetMultipliedForVideo(const Currency& currency, bool round) const;
  /// Rounds only the coins.
  List<Currency> GetMultipliedForVideo(const List<Currency>& currencies) const;

  /// A table itself bars nobody; locks and balances are the tables manager's to judge.
  bool CanPlay(const TreskUser&, int /*userLeague*/) const { return true; }
  CanPlayResult CanPlayReason(const TreskUser&, int /*userLeague*/) const {
    return CanPlayResult::CanPlay;
  }

  std::string id;
  std::string matchmakingGroup;
  std::string assetBundleUrl;
  PlayMode playMode = PlayMode::SinglePlayer;
  rules::GameMode rules;
  int pointsToWin = 11;
  /// The key of the table's graphic, and of its name.
  std::string material;
  int maxPlayers = 4;
  bool free = false;
  bool visible = false;
  int sortOrder = 0;
  /// An online join that fails may become a match against bots.
  bool fallbackToOffline = true;
  Optional<ChatSettings> chat;
  List<int> inactiveForLeagues;
  bool canRematch = true;
  bool canInvite = false;
  bool missionDisabled = false;
  Currency bet{CurrencyType::Coins, 0};
  Currency fee{CurrencyType::Tokens, 0};
  List<Currency> tableExtraCost;
  double betWinMultiplier = 1;
  std::string betType;
  Optional<WeightedList<double>> betWinMultipliersWeighted;
  Optional<WeightedList<double>> feeWinMultipliers;
  /// This and `expirationDate` are in UTC; the earliest date means that there is none.
  DateTime unlockDate;
  Optional<UnlockAction> unlockAction;
  float startMatchTimeout = 10;
  DateTime expirationDate;
  List<VideoMultiplier> videoMultipliers;
  FoodTruckTableIngredients foodTruckIngredients;
  /// Seconds of matchmaking at this table, when above 0.
  float overrideTimerMMTresk = 0;
  float overrideTimerMMTreskone = 0;

 private:
  Optional<Currency> ExtraCost(CurrencyType type) const;

  Optional<Currency> jackpot_;
};

}  // namespace tresk::data
