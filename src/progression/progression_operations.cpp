/*
 * Wraps the server's operations for the season pass, milestones and missions as typed promises.
 * Each function packs its arguments into a request, names the operation and, where the answer
 * wraps a single record, hands on just that record. Nothing is kept between calls, and apart from
 * an empty ladder id no argument is checked here, so failures reach the caller through the
 * promise.
 */
#include "progression/progression_operations.h"

#include "cloud/operations.h"
#include "progression/missions/milestones_util.h"

namespace tresk::progression {
Promise<SeasonPassData> SeasonPassGetStatus() {
  return cloud::Call<SeasonPassData>("SeasonPass_GetData");
}

Promise<DeltaSeasonPassData> SeasonPassRedeem(SeasonPassPrizeType type, int tier) {
  SeasonPassRedeemRequest request;
  // The server is told free or not free: any type other than `Standard` goes out as not free.
  request.isFreePass = type == SeasonPassPrizeType::Standard;
  request.prizeIndex = tier;
  return cloud::DeltaCall<DeltaSeasonPassData>("SeasonPass_RedeemPrize", request);
}

Promise<SeasonPassStepResponse> FTUE_SeasonPass_Step(int step) {
  SeasonPassStep request;
  request.step = step;
  return cloud::Call<SeasonPassStepResponse>("SeasonPass_SetTutorialStep", request);
}

Promise<Milestones> GetMilestones(std::string id) {
  // An empty id is refused without a call, with the error for a ladder that is not served, so
  // callers handle both cases alike.
  if (id.empty()) return Promise<Milestones>::Rejected(MilestonesNotServed());
  Milestones_Query request;
  request.milestonesId = std::move(id);
  return cloud::Call<Milestones_QueryResponse>("Milestones_Query", request)
      .Then([](const Milestones_QueryResponse& answer) {
        Milestones milestones;
        milestones.milestones = answer.milestones;
        // The total is summed here from the milestones received, so it agrees with the list it
        // comes with.
        milestones.totalPrizes = MilestonesUtil::AggregatePrizes(answer.milestones);
        return milestones;
      });
}

Promise<Json> GetMilestonesConfig() {
  // The section is passed on as raw Json; reading it is left to the caller.
  return cloud::Call<Milestones_GetConfigResponse>("Milestones_GetConfig")
      .Then([](const Milestones_GetConfigResponse& answer) { return answer.milestones; });
}

Promise<MilestoneUserData> GetMilestoneProgress(std::string id) {
  MilestoneStatus_Query request;
  request.milestonesId = std::move(id);
  return cloud::Call<MilestoneStatus_QueryResponse>("MilestoneStatus_Query", request)
      .Then([](const MilestoneStatus_QueryResponse& answer) { return answer.milestone; });
}

Promise<MissionUserData> GetMissionProgress(std::string id) {
  MissionStatus_Query request;
  request.mission = std::move(id);
  return cloud::Call<MissionStatus_QueryResponse>("MissionStatus_Query", request)
      .Then([](const MissionStatus_QueryResponse& answer) { return answer.mission; });
}

Promise<MissionUserData> RetryMission(std::string id) {
  Mission_Retry request;
  request.mission = std::move(id);
  return cloud::Call<Mission_RetryResponse>("Mission_Retry", request)
      .Then([](const Mission_RetryResponse& answer) { return answer.mission; });
}

// The reward is addressed by ladder and index together, since an index alone means nothing across
// ladders. The redeemed answer carries the milestone's user data.
Promise<cloud::RewardRedeemResponse<MilestoneUserData>> RedeemMilestone(std::string id, int index) {
  RedeemMilestoneData data;
  data.milestonesId = std::move(id);
  data.index = index;
  return cloud::RedeemRewardNew<RedeemMilestoneData, MilestoneUserData>("MilestonesReward", data);
}

Promise<cloud::RewardRedeemResponse<MissionUserData>> RedeemMissionConsolationPrize(
    std::string id) {
  // Here the mission's id is itself the reward's data, with no record around it.
  return cloud::RedeemRewardNew<std::string, MissionUserData>("MissionConsolationPrizeReward", id);
}

Promise<cloud::RewardRedeemResponse<cloud::NoData>> RedeemSuperMission() {
  // This reward takes no data, and its answer carries none besides the redemption.
  return cloud::RedeemRewardNew("SuperTableMissionReward");
}

}  // namespace tresk::progression
