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

/// How the ladder's load is rejected while the configuration names no ladder: none is served now,
/// which is no fault of a call.
class MilestonesNotServed : public Error {
 public:
  MilestonesNotServed() : Error("No ladder of milestones is served now") {}
};

/// "Milestones_Query": the ladder, with all its prizes summed; without an id, rejected at once.
Promise<Milestones> GetMilestones(std::string id);
/// "Milestones_GetConfig": the section of the ladder served now, as the open-app carries it.
Promise<Json> GetMilestonesConfig();
/// "MilestoneStatus_Query": the player's progress on the ladder.
Promise<MilestoneUserData> GetMilestoneProgress(std::string id);
/// "MissionStatus_Query": the player's state on the mission.
Promise<MissionUserData> GetMissionProgress(std::string id);
/// "Mission_Retry": the mission's try starts again; its new state.
Promise<MissionUserData> RetryMission(std::string id);

/// "RedeemReward" of "MilestonesReward", for the milestone at that index.
Promise<cloud::RewardRedeemResponse<MilestoneUserData>> RedeemMilestone(std::string id, int index);
/// "RedeemReward" of "MissionConsolationPrizeReward", with the mission's id as data.
Promise<cloud::RewardRedeemResponse<MissionUserData>> RedeemMissionConsolationPrize(std::string id);
/// "RedeemReward" of "SuperTableMissionReward"; the answer is passed on as it comes.
Promise<cloud::RewardRedeemResponse<cloud::NoData>> RedeemSuperMission();

}  // namespace tresk::progression
