#pragma once

#include <cstdint>
#include <string>

#include "backend/records/server_call.h"
#include "cloud/records/delta_response.h"
#include "clubs/model/leaderboard_entries.h"
#include "data/config/config_object.h"
#include "events/leaderboards/leaderboards.h"
#include "food_truck/food_truck_records.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/date_time.h"
#include "platform/engine/scene/template.h"
#include "ui/pictures/icon_set.h"

namespace tresk::data {
class IExtendedPrize;
}

// The fat race's records: its configuration, the three calls and their one answer, and the race
// state that every race screen is filled from.
namespace tresk::club_wars {

inline constexpr char kFatRaceEventType[] = "fatRace";

/// The race's remote configuration, "default" of "fatRace"; read afresh each time.
struct FatRaceConfig : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"fatRace"};
  void Fields(Archive& field) override;
  TimeSpan RefreshPeriod() const { return TimeSpan::FromSeconds(refreshPeriod); }

  std::string resourceId;
  int roundSize = 0;
  float refreshPeriod = 0;
  int prizeCount = 0;
  std::string boostMissionShortCode;
};

/// None without the configuration.
Ref<FatRaceConfig> CurrentFatRaceConfig();

struct FatRaceBoostMissionIngredient {
  void Fields(Archive& field);
  std::string ingredientId;
  int value = 0;
};

/// The rocket mission: completing it in its window starts a boost.
struct FatRaceBoostMission {
  void Fields(Archive& field);
  DateTime missionStartTime;
  DateTime missionEndTime;
  /// Shown as it stands.
  std::string boostDuration;
  int boostMultiplier = 0;
  List<FatRaceBoostMissionIngredient> ingredients;
};

struct FatRacePrizePreview {
  void Fields(Archive& field);
  List<Ref<data::IExtendedPrize>> Prizes() const;
  /// The translated `name`, "Premio" without one.
  std::string Title() const;

  std::string name;
  int rank = 0;
  List<Json> prizes;
};

/// The answer of the three calls. `team`, `player` and `excluded` are always sent; a state
/// cannot be made without them.
struct FatRace_Response : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field);

  Optional<List<events::TeamLeaderboardEntry>> team;
  Optional<List<clubs::TreskLeaderboardPrizeEntryWithExclusion>> player;
  Optional<List<Json>> prizes;
  Optional<List<FatRacePrizePreview>> prizePreviews;
  bool redeemed = false;
  Optional<List<std::string>> excluded;
  std::string resourceId;
  std::string resourceCurrencyId;
  DateTime nextResourceUpdate;
  int postedScore = 0;
  int donatedQuantity = 0;
  int multiplier = 0;
  FatRaceBoostMission boostMission;
  bool boostMissionCompleted = false;
  int boostMissionMultiplierActive = 0;
  int playerRedeemThresold = 0;
  bool hasNextMission = false;
  DateTime nextMissionStartTime;
};

struct FatRace_LoadLeaderboards : backend::ServerCallData {
  static constexpr char kId[] = "FatRace_GetStatus";
  void Fields(Archive& field) { ServerCallData::Fields(field); }
};

struct FatRace_AddResource : backend::ServerCallData, cloud::IDeltaQuery<FatRace_Response> {
  static constexpr char kId[] = "FatRace_AddResources";
  void Fields(Archive& field);
  int quantity = 0;
};

struct FatRace_CompleteBoostMission : backend::ServerCallData,
                                      cloud::IDeltaQuery<FatRace_Response> {
  static constexpr char kId[] = "FatRace_CompleteBoostMission";
  void Fields(Archive& field) { ServerCallData::Fields(field); }
};

/// The race as the screens show it. Only the controller changes it.
struct FatRaceData : RefCounted, navigation::IPanelContext {
  FatRaceData() = default;
  /// Throws `FormatError` when the answer lacks `team`, `player` or `excluded`.
  explicit FatRaceData(const FatRace_Response& response);

  bool HasPrize() const { return !Prizes.IsEmpty(); }
  bool CanPartecipate() const;
  bool MissionActive() const;
  bool CurrentMissionInTheFuture() const;
  bool HasNextMission() const { return hasNextMission; }
  DateTime NextMissionStartTime() const { return nextMissionStartTime; }
  bool RocketActive() const { return boostMissionMultiplierActive > 1; }
  /// Completed, and its boost is over.
  bool BoostMissionCompleted() const {
    return boostMissionCompleted && boostMissionMultiplierActive < 2;
  }
  /// When the boost ends; the latest date without the boost's item.
  DateTime RocketTimer() const;
  bool TeamHasPrize() const;
  void UpdateLeaderboards(const FatRaceData& newData);
  bool IsExcluded(const std::string& userId) const { return Excluded.Contains(userId); }

  List<events::TeamLeaderboardEntry> TeamsLeaderboard;
  List<clubs::TreskLeaderboardPrizeEntryWithExclusion> PlayersLeaderboard;
  List<Ref<data::IExtendedPrize>> Prizes;
  List<FatRacePrizePreview> PrizePreviews;
  /// The stand-alone truck of the trucks' bundle, placed behind the race.
  Template backgroundTruck;
  Optional<ui::IconSet> ingredientsGraphics;
  int64_t ResourceQuantity = 0;
  int AddResource_DonatedQuantity = 0;
  int AddResource_PostedScore = 0;
  int AddResource_Multiplier = 0;
  DateTime NextResourceUpdate;
  std::string ResourceId;
  std::string ResourceCurrencyId;
  bool Redeemed = false;
  bool hasNextMission = false;
  DateTime nextMissionStartTime;
  List<std::string> Excluded;
  int playerRedeemThresold = 0;
  FatRaceBoostMission boostMission;
  bool boostMissionCompleted = false;
  int boostMissionMultiplierActive = 0;
};

/// What the mission popup of the race screen shows.
struct FatRaceMissionContext : RefCounted, navigation::IPanelContext {
  /// The player's stock of the ingredient; none held is a quantity of 0.
  food_truck::IngredientData GetIngredient(const std::string& id) const;
  /// Every ingredient held in its required number; true for a mission without any.
  bool CanFullFill() const;

  Optional<ui::IconSet> ingredientsGraphics;
  FatRaceBoostMission boostMission;
  OrderedMap<std::string, food_truck::IngredientData> Ingredients;
  bool isExcluded = false;
};

/// What the mission reminder over home shows.
struct FatRaceMissionPopupContext : RefCounted, navigation::IPanelContext {
  DateTime missionEndTime;
  bool canFullFill = false;
  List<std::string> ingredients;
  Optional<ui::IconSet> ingredientsGraphics;
};

/// A club's name, or the prizes of a rank, in a balloon.
struct FatRaceBalloonContext : RefCounted, navigation::IPanelContext {
  std::string teamName;
  List<Ref<data::IExtendedPrize>> prizes;
};

/// The data of the quick notification "FatRaceMission".
struct FatRaceMission_HintData {
  void Fields(Archive& field);
  std::string missionEndTime;
  bool canFullFill = false;
  List<std::string> ingredients;
};

}  // namespace tresk::club_wars
