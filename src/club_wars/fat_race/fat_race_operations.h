#pragma once

#include "cloud/records/reward_records.h"
#include "club_wars/fat_race/fat_race_records.h"
#include "foundation/async/promise.h"

// The fat race's calls to the server.
namespace tresk::club_wars {

inline constexpr char kFatRaceReward[] = "FatRaceReward";

using FatRaceRedeemResponse = cloud::RewardRedeemResponse<List<Json>>;

/// The race state made from "FatRace_GetStatus"; rejected when the answer lacks its lists.
Promise<Ref<FatRaceData>> FatRaceLoadLeaderboards();
Promise<FatRace_Response> FatRaceAddResource(int quantity);
Promise<FatRace_Response> FatRaceCompleteBoostMission();
Promise<FatRaceRedeemResponse> FatRaceRewardRedeem();

}  // namespace tresk::club_wars
