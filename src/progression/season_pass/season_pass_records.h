#pragma once

#include <string>

#include "backend/records/server_call.h"
#include "cloud/records/delta_response.h"
#include "data/config/config_object.h"
#include "data/currency/currency.h"
#include "data/prizes/extended_prize.h"
#include "foundation/values/base_config.h"
#include "platform/base/date_time.h"
#include "platform/base/enum_names.h"
#include "platform/base/json.h"
#include "platform/base/optional.h"
#include "platform/base/segmented_data.h"

// The season pass as the configuration and the server describe it, and the rules that derive the
// statuses of its chests and tiers.
namespace tresk::progression {

using PrizeList = List<Ref<data::IExtendedPrize>>;

enum class SeasonPassPrizeType { Standard = 0, Extra = 1 };
TRESK_ENUM_NAMES(SeasonPassPrizeType, Standard, Extra);

enum class SeasonPassChestStatus {
  Locked = 0,
  Closed = 1,
  Redeemable = 2,
  Redeemed = 3,
  Unlocking = 4
};
TRESK_ENUM_NAMES(SeasonPassChestStatus, Locked, Closed, Redeemable, Redeemed, Unlocking);

struct SeasonPassTier {
  void Fields(Archive& field);
  const std::string& GetChestID(SeasonPassPrizeType type) const;
  int UnlockPoints() const { return unlockPoints; }

  int unlockPoints = 0;
  std::string freePrizeId;
  std::string paidPrizeId;
};

struct SeasonPassMultiplierSerialization {
  void Fields(Archive& field);

  std::string type = "Coins";
  float value = 1;
};

using SegmentedCurrencyArray = SegmentedData<List<SeasonPassMultiplierSerialization>>;
using SegmentedInt = SegmentedData<int>;
using SegmentedExtendedPrizeArray = SegmentedData<List<Json>>;
using SegmentedSerializationCurrencyArray = SegmentedData<List<data::SerializationCurrency>>;

/// Prize multipliers by league, for each track.
struct SeasonPassSegmentationMultipliers {
  void Fields(Archive& field);
  /// The league's entry, else that of every league, else 1; within it the prize type's value, else
  /// 1.
  float GetMultiplier(SeasonPassPrizeType chestType, std::string_view prizeType, int league) const;

  List<SegmentedCurrencyArray> standard;
  List<SegmentedCurrencyArray> extra;
};

/// One prize slot of a tier, as the status sends it.
struct SeasonPassChest {
  void Fields(Archive& field);

  const std::string& ID() const { return _id; }
  const std::string& Preview() const { return preview; }
  bool IsChest() const { return isChest; }
  const std::string& ChestPrefabName() const { return chestPrefabName; }
  PrizeList Prizes() const { return data::ReadPrizes(prizes); }
  /// The prizes multiplied for the league; kept for the last league asked.
  PrizeList GetMultipliedPrizes(int league, const SeasonPassSegmentationMultipliers& multipliers,
                                SeasonPassPrizeType type);

  std::string _id;
  std::string preview;
  bool isChest = false;
  std::string chestPrefabName;
  List<Json> prizes;

 private:
  Optional<PrizeList> multiplied_;
  int multipliedLeague_ = 0;
};

/// The configuration of one season, "seasonPass" named after the season's event, or "default".
struct SeasonPassConfig : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"seasonPass"};
  void Fields(Archive& field) override;

  int Tiers() const { return progressionSteps.Count(); }
  /// The points of one tier: those of the second tier.
  int Objective() const;
  /// The chest of a tier on a track, the tier clamped into the season; none when its id names none.
  Optional<SeasonPassChest> GetChest(SeasonPassPrizeType type, int tier) const;
  Optional<SeasonPassChest> GetChest(std::string_view id) const;
  Optional<std::string> GetChestPreview(SeasonPassPrizeType type, int tier) const;
  /// The chest's prizes as configured; the league changes nothing.
  PrizeList GetChestPrizeRanges(int userLeague, SeasonPassPrizeType type, int tier) const;
  /// Asked anew each time.
  bool HasExtraPass() const;
  /// The title's text, or its key.
  std::string Title() const;
  TimeSpan BalloonVisibleDuration() const;
  const List<std::string>& Tables() const { return tables; }
  const List<std::string>& SpecialTables() const { return specialTables; }
  const std::string& BundleURL() const { return bundleUrl; }
  const std::string& GoldenPassShortCode() const { return goldenPassShortCode; }
  const std::string& GoldenPassTableTicketVG() const { return goldenPassTableTicketVG; }
  void SetChests(List<SeasonPassChest> value) { chests = std::move(value); }
  /// The trophy of the last tier on that track; empty when there is none.
  std::string StandardTrophyName() const;
  std::string ExtraTrophyName() const;

  std::string extraPassVG;
  std::string bundleUrl;
  std::string titleKey;
  std::string goldenPassTableTicketVG;
  std::string goldenPassShortCode;
  float balloonVisibleDuration = 0;
  List<SeasonPassTier> progressionSteps;
  List<std::string> tables;
  List<std::string> specialTables;
  /// Those of the last status; not configured.
  List<SeasonPassChest> chests;

 private:
  std::string TrophyName(SeasonPassPrizeType type) const;
};

using SeasonPassSerializationConfig = BaseConfig<SeasonPassConfig>;

/// The tiers redeemed on each track.
struct SeasonPassPrizeRedeemed {
  void Fields(Archive& field);

  bool IsRedeemed(SeasonPassPrizeType type, int tier) const;
  int GetRedeemCount(SeasonPassPrizeType type) const;
  void SetRedeemed(SeasonPassPrizeType type, int tier);
  const List<int>& GetData(SeasonPassPrizeType type) const;

  List<int> standard;
  List<int> extra;
};

/// The player's status, "SeasonPass_GetData".
struct SeasonPassData {
  void Fields(Archive& field);

  int CurrentObjective() const { return objective; }
  int CurrentTier() const { return currentTier; }
  int UnlockedTiers() const { return unlockedTiers; }
  int TutorialStep() const { return tutorialStep; }
  const List<SeasonPassChest>& Chests() const { return chests; }
  /// The 1-based tier being played for.
  int DisplayCurrentTier() const;
  /// The greatest date when no tier is left to open.
  DateTime NextUnlock() const;
  bool IsUnlocked(int tier) const { return tier < unlockedTiers; }
  bool IsRedeemed(SeasonPassPrizeType type, int tier) const;
  bool IsRedeemable(SeasonPassPrizeType type, int tier) const;
  int GetRedeemCount(SeasonPassPrizeType type) const;
  void SetRedeemed(SeasonPassPrizeType type, int tier);
  int GetRedeemableChestsCount(SeasonPassPrizeType type) const;
  /// The standard ones, and the extra ones with the pass.
  int RedeemableChestsCount() const;
  int AvailableTiersCount() const { return unlockedTiers - currentTier; }
  bool IsEverythingUnlocked() const;
  /// The place of the first locked tier in the panel's list, whose first place comes before the
  /// tiers.
  int FirstLockedElement() const { return unlockedTiers + 1; }
  SeasonPassChestStatus GetChestStatus(SeasonPassPrizeType type, int tier) const;
  SeasonPassChestStatus GetTierStatus(int tier) const;

  std::string nextUnlock;
  int objective = 0;
  int currentTier = 0;
  int unlockedTiers = 0;
  int tutorialStep = 0;
  SeasonPassPrizeRedeemed redeemed;
  List<SeasonPassChest> chests;
  /// Set by the controller when the status arrives.
  Ref<SeasonPassConfig> Config;
};

/// The data of the "SeasonPass" quick notification.
struct SeasonPass_HintData {
  void Fields(Archive& field);
  /// Throws FormatError for a text that is no hint.
  static SeasonPass_HintData GetData(std::string_view text);

  bool hasPass = false;
  int objective = 0;
  int nextTier = 0;
  bool completed = false;
  int notRedeemed = 0;
  int targetScore = 0;
};

/// The cost in tickets of a table, as its configuration carries it.
struct SerializedGoldenPassTableTicket {
  void Fields(Archive& field);

  std::string type;
  int value = 0;
};

struct SeasonPassRedeemRequest {
  void Fields(Archive& field);

  bool isFreePass = false;
  int prizeIndex = 0;
};

struct DeltaSeasonPassData : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field);
  PrizeList Prizes() const { return data::ReadPrizes(prizes); }

  List<Json> prizes;
};

struct SeasonPassStep {
  void Fields(Archive& field);

  int step = 0;
};

struct SeasonPassStepResponse {
  void Fields(Archive& field);

  bool success = false;
};

/// The query form of the status; no call of the game sends it.
struct SeasonPass_GetStatusResponse : backend::ServerCallResponse {
  void Fields(Archive& field);

  Json UserDelta;
  SeasonPassData status;
};

struct SeasonPass_GetStatus : backend::ServerCallData,
                              cloud::IDeltaQuery<SeasonPass_GetStatusResponse> {
  void Fields(Archive& field);
};

struct SeasonPassRedeemData {
  void Fields(Archive& field);

  /// "standard" or "extra".
  std::string type;
  int tier = 0;
};

}  // namespace tresk::progression
