/*
 * Sends the race's requests to the server and gives back a promise of each answer. Loading turns
 * its answer into a new FatRaceData, while donating and completing the boost mission go through
 * DeltaCall and hand on the response as it came.
 */
#include "club_wars/fat_race/fat_race_operations.h"

#include "cloud/operations.h"

namespace tresk::club_wars {

Promise<Ref<FatRaceData>> FatRaceLoadLeaderboards() {
  return cloud::Call<FatRace_Response>(FatRace_LoadLeaderboards::kId, FatRace_LoadLeaderboards{})
      .Then(kNoOwner, [](const FatRace_Response& answer) { return MakeRef<FatRaceData>(answer); });
}

Promise<FatRace_Response> FatRaceAddResource(int quantity) {
  FatRace_AddResource request;
  request.quantity = quantity;
  return cloud::DeltaCall<FatRace_Response>(FatRace_AddResource::kId, request);
}

Promise<FatRace_Response> FatRaceCompleteBoostMission() {
  return cloud::DeltaCall<FatRace_Response>(FatRace_CompleteBoostMission::kId,
                                            FatRace_CompleteBoostMission{});
}

Promise<FatRaceRedeemResponse> FatRaceRewardRedeem() {
  // Carries no request data: the reward is named by kFatRaceReward alone.
  return cloud::RedeemRewardNew<cloud::NoData, List<Json>>(kFatRaceReward);
}

}  // namespace tresk::club_wars
