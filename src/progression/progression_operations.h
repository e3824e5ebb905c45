#pragma once

#include <string>

#include "cloud/records/reward_records.h"
#include "foundation/async/promise.h"
#include "progression/missions/milestones_records.h"
#include "progression/season_pass/season_pass_records.h"

// The user manager's operations of the season pass, the milestones, the missions and the super
// mission, each one server call or none.
namespace tresk::progression {

/// "SeasonPass_GetData".
Promise<SeasonPassData> SeasonPassGetStatus();
/// "SeasonPass_RedeemPrize"; a change of balances.
Promise<DeltaSeasonPassData> SeasonPassRedeem(SeasonPassPrizeType type, int tier);
/// "SeasonPass_SetTutorialStep"; it leaves the player's record alone.
Promise<SeasonPassStepResponse> FTUE_SeasonPass_Step(int step);

/// How the ladders' queries are rejected: no server serves them, which is no fault of a call.
class MilestonesNotServed : public Error {
 public:
  MilestonesNotServed() : Error("No server serves the milestones") {}
};

// No server serves the ladders' queries: each is rejected at once, and sends nothing.
Promise<Milestones> GetMilestones(std::string id);
Promise<MilestoneUserData> GetMilestoneProgress(std::string id);
Promise<MissionUserData> GetMissionProgress(std::string id);
Promise<MissionUserData> RetryMission(std::string id);

/// "RedeemReward" of "MilestonesReward", for the milestone at that index.
Promise<cloud::RewardRedeemResponse<MilestoneUserData>> RedeemMilestone(std::string id, int index);
/// "RedeemReward" of "MissionConsolationPrizeReward", with the mission's id as data.
Promise<cloud::RewardRedeemResponse<MissionUserData>> RedeemMissionConsolationPrize(std::string id);
/// "RedeemReward" of "SuperTableMissionReward"; the answer is passed on as it comes.
Promise<cloud::RewardRedeemResponse<cloud::NoData>> RedeemSuperMission();

}  // namespace tresk::progression
