#pragma once

#include <string>

#include "cloud/records/reward_records.h"
#include "foundation/async/promise.h"
#include "ftue/steps/ftue_records.h"

// The user manager's operations of the first run and of the tutorials.
namespace tresk::ftue {

Promise<FTUEStatus> FTUE_GetStatus();
/// True when the server stored the step.
Promise<bool> FTUE_SetStep(std::string stepId);
/// An empty list is sent as it is.
Promise<bool> FTUE_SetMultipleStep(List<std::string> steps);
/// The new position shows in the user data before this is fulfilled.
Promise<> SetFTUEFlowStep(int step);
Promise<TutorialSkipResponse> TutorialSkip();
/// `tutorialId` is the reward's id, "tutorial_completed_01" to "_03".
Promise<cloud::RewardRedeemResponse<TutorialRedeemRewardResponse>> RedeemTutorialV2Reward(
    std::string tutorialId);
/// Its data is the list of prizes paid.
Promise<cloud::RewardRedeemResponse<Json>> RedeemTutorial2023Reward();

}  // namespace tresk::ftue
