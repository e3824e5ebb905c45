/*
 * Maps the race's configuration, calls and answer to their named fields, and turns an answer into
 * the FatRaceData that the screens read. The questions about the mission's window compare UTC
 * times from the app's clock, while those about prizes and the rocket also need the current user
 * and the configuration. Both of those can be absent, and each method then has its own fallback.
 */
#include "club_wars/fat_race/fat_race_records.h"

#include "data/config/tresk_config.h"
#include "data/prizes/extended_prize.h"
#include "data/services/inventory.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/services.h"
#include "platform/engine/services/localization.h"
#include "ui/time/app_clock.h"

namespace tresk::club_wars {
namespace {

DateTime UtcNow() { return ui::AppClock()->UtcNow(); }

}  // namespace

// The quoted names are the keys of the data, here and in the other Fields methods. They must match
// it letter for letter, whatever the members are called.
void FatRaceConfig::Fields(Archive& field) {
  field("resourceId", resourceId);
  field("roundSize", roundSize);
  field("refreshPeriod", refreshPeriod);
  field("prizeCount", prizeCount);
  field("boostMissionShortCode", boostMissionShortCode);
}

// Asks the remote configuration again on each call and may return null, so callers test the result
// before using it.
Ref<FatRaceConfig> CurrentFatRaceConfig() {
  const auto config = data::RemoteConfig();
  return config ? config->Sync<FatRaceConfig>() : nullptr;
}

void FatRaceBoostMissionIngredient::Fields(Archive& field) {
  field("ingredientId", ingredientId);
  field("value", value);
}

void FatRaceBoostMission::Fields(Archive& field) {
  field("missionStartTime", missionStartTime);
  field("missionEndTime", missionEndTime);
  field("boostDuration", boostDuration);
  field("boostMultiplier", boostMultiplier);
  field("ingredients", ingredients);
}

void FatRacePrizePreview::Fields(Archive& field) {
  field("name", name);
  field("rank", rank);
  field("prizes", prizes);
}

// Parses the stored JSON on every call; keep the result when it is needed more than once.
List<Ref<data::IExtendedPrize>> FatRacePrizePreview::Prizes() const {
  return data::ReadPrizes(prizes);
}

std::string FatRacePrizePreview::Title() const { return Localization::TextOr(name, "Premio"); }

void FatRace_AddResource::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("quantity", quantity);
}

void FatRace_Response::Fields(Archive& field) {
  // The base class reads its own fields here; without this call they would be left out.
  KorvexDeltaServerResponse::Fields(field);
  field("team", team);
  field("player", player);
  field("prizes", prizes);
  field("prizePreviews", prizePreviews);
  field("redeemed", redeemed);
  field("excluded", excluded);
  field("resourceId", resourceId);
  field("resourceCurrencyId", resourceCurrencyId);
  field("nextResourceUpdate", nextResourceUpdate);
  field("postedScore", postedScore);
  field("donatedQuantity", donatedQuantity);
  field("multiplier", multiplier);
  field("boostMission", boostMission);
  field("boostMissionCompleted", boostMissionCompleted);
  field("boostMissionMultiplierActive", boostMissionMultiplierActive);
  field("playerRedeemThresold", playerRedeemThresold);
  field("hasNextMission", hasNextMission);
  field("nextMissionStartTime", nextMissionStartTime);
}

// Copies the answer into a new state. The truck, the ingredient graphics and ResourceQuantity are
// not part of the answer and keep their defaults until they are set separately.
FatRaceData::FatRaceData(const FatRace_Response& response) {
  // Only an absent list throws; an empty one is accepted. The test must come first, because the
  // three optionals are dereferenced below without another check.
  if (!response.team || !response.player || !response.excluded) {
    throw FormatError("The race's answer lacks its leaderboards");
  }
  TeamsLeaderboard = *response.team;
  PlayersLeaderboard = *response.player;
  Prizes = data::ReadPrizes(response.prizes.ValueOr(List<Json>()));
  PrizePreviews = response.prizePreviews.ValueOr(List<FatRacePrizePreview>());
  AddResource_DonatedQuantity = response.donatedQuantity;
  AddResource_PostedScore = response.postedScore;
  AddResource_Multiplier = response.multiplier;
  NextResourceUpdate = response.nextResourceUpdate;
  ResourceId = response.resourceId;
  // The answer's own id wins over the configured one. With neither, the id stays empty.
  if (ResourceId.empty()) {
    if (const auto config = CurrentFatRaceConfig()) ResourceId = config->resourceId;
  }
  ResourceCurrencyId = response.resourceCurrencyId;
  Redeemed = response.redeemed;
  hasNextMission = response.hasNextMission;
  nextMissionStartTime = response.nextMissionStartTime;
  Excluded = *response.excluded;
  playerRedeemThresold = response.playerRedeemThresold;
  boostMission = response.boostMission;
  boostMissionCompleted = response.boostMissionCompleted;
  boostMissionMultiplierActive = response.boostMissionMultiplierActive;
}

bool FatRaceData::CanPartecipate() const { return !IsExcluded(data::CurrentUserId()); }

// Both ends are exclusive: for a window from 10:00 to 12:00, 11:00 is active but exactly 10:00 and
// 12:00 are not. Whether the mission has been completed plays no part.
bool FatRaceData::MissionActive() const {
  const DateTime now = UtcNow();
  return now > boostMission.missionStartTime.ToUniversalTime() &&
         now < boostMission.missionEndTime.ToUniversalTime();
}

bool FatRaceData::CurrentMissionInTheFuture() const {
  return UtcNow() < boostMission.missionStartTime.ToUniversalTime();
}

DateTime FatRaceData::RocketTimer() const {
  const auto config = CurrentFatRaceConfig();
  const auto user = data::CurrentUser();
  if (!config || !user) return DateTime::MaxValue();
  // Each rocket is an item of its own, and a spent one stays in the inventory: the boost that
  // runs is the one that ends last, not the first of last week's race.
  const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>();
  const auto rockets = inventory ? inventory->GetItemsOfType(config->boostMissionShortCode)
                                 : List<data::InventoryItem>();
  // Without an inventory or any rocket in it, the user's own record of the item's expiration
  // decides.
  if (rockets.IsEmpty()) {
    return user->GetItemExpiration(config->boostMissionShortCode).ToUniversalTime();
  }
  // Starting from the first rocket ensures a real date to compare with. Rockets ending in 5, 40
  // and 20 minutes give the one at 40.
  DateTime last = rockets.First().expiration.ToUniversalTime();
  for (const auto& rocket : rockets) {
    if (rocket.expiration.ToUniversalTime() > last) last = rocket.expiration.ToUniversalTime();
  }
  return last;
}

// Judges by the club's rank, not by the Prizes list that HasPrize reads. With a prizeCount of 3,
// ranks 1 to 3 win and rank 4 does not; a club missing from the leaderboard has no prize.
bool FatRaceData::TeamHasPrize() const {
  const auto user = data::CurrentUser();
  const auto config = CurrentFatRaceConfig();
  if (!user || !config) return false;
  const std::string& clubId = user->Team().id;
  const auto row = TeamsLeaderboard.Find([&](const events::TeamLeaderboardEntry& entry) {
    // Entries may come without a team, so that is tested before the id is read.
    return entry.team && entry.team->ID() == clubId;
  });
  return row && row->rank <= config->prizeCount;
}

// Replaces the two leaderboards only. Prizes, mission, exclusions and the rest keep their present
// values, even if `newData` differs.
void FatRaceData::UpdateLeaderboards(const FatRaceData& newData) {
  TeamsLeaderboard = List<events::TeamLeaderboardEntry>(newData.TeamsLeaderboard);
  PlayersLeaderboard =
      List<clubs::TreskLeaderboardPrizeEntryWithExclusion>(newData.PlayersLeaderboard);
}

// Returns a copy, and an entry with quantity 0 for an unknown id, so callers need no test for a
// missing ingredient.
food_truck::IngredientData FatRaceMissionContext::GetIngredient(const std::string& id) const {
  if (const auto* held = Ingredients.Find(id)) return *held;
  return food_truck::IngredientData::Create(id, 0);
}

// Holding exactly the required number is enough: needs of 5 and 3 are met by 5 and 3, but not by 5
// and 2. Nothing is taken from the stock.
bool FatRaceMissionContext::CanFullFill() const {
  for (const auto& needed : boostMission.ingredients) {
    if (GetIngredient(needed.ingredientId).quantity < needed.value) return false;
  }
  return true;
}

void FatRaceMission_HintData::Fields(Archive& field) {
  // The end time is text in this record, while FatRaceMissionPopupContext holds a DateTime, so it
  // has to be converted between the two.
  field("missionEndTime", missionEndTime);
  field("canFullFill", canFullFill);
  field("ingredients", ingredients);
}

}  // namespace tresk::club_wars
