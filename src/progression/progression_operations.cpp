#include "progression/progression_operations.h"

#include "cloud/operations.h"

namespace tresk::progression {
namespace {

template <class T>
Promise<T> NotServed() {
  return Promise<T>::Rejected(MilestonesNotServed());
}

}  // namespace

Promise<SeasonPassData> SeasonPassGetStatus() {
  return cloud::Call<SeasonPassData>("SeasonPass_GetData");
}

Promise<DeltaSeasonPassData> SeasonPassRedeem(SeasonPassPrizeType type, int tier) {
  SeasonPassRedeemRequest request;
  request.isFreePass = type == SeasonPassPrizeType::Standard;
  request.prizeIndex = tier;
  return cloud::DeltaCall<DeltaSeasonPassData>("SeasonPass_RedeemPrize", request);
}

Promise<SeasonPassStepResponse> FTUE_SeasonPass_Step(int step) {
  SeasonPassStep request;
  request.step = step;
  return cloud::Call<SeasonPassStepResponse>("SeasonPass_SetTutorialStep", request);
}

Promise<Milestones> GetMilestones(std::string) { return NotServed<Milestones>(); }
Promise<MilestoneUserData> GetMilestoneProgress(std::string) {
  return NotServed<MilestoneUserData>();
}
Promise<MissionUserData> GetMissionProgress(std::string) { return NotServed<MissionUserData>(); }
Promise<MissionUserData> RetryMission(std::string) { return NotServed<MissionUserData>(); }

Promise<cloud::RewardRedeemResponse<MilestoneUserData>> RedeemMilestone(std::string id, int index) {
  RedeemMilestoneData data;
  data.milestonesId = std::move(id);
  data.index = index;
  return cloud::RedeemRewardNew<RedeemMilestoneData, MilestoneUserData>("MilestonesReward", data);
}

Promise<cloud::RewardRedeemResponse<MissionUserData>> RedeemMissionConsolationPrize(
    std::string id) {
  return cloud::RedeemRewardNew<std::string, MissionUserData>("MissionConsolationPrizeReward", id);
}

Promise<cloud::RewardRedeemResponse<cloud::NoData>> RedeemSuperMission() {
  return cloud::RedeemRewardNew("SuperTableMissionReward");
}

}  // namespace tresk::progression
