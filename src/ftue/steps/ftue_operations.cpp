/*
 * Wraps the server calls of the first run and the tutorials as promises: plain calls for the named
 * steps, delta calls for the flow position and the skip, and reward redemptions. The quoted
 * strings name the operations to the server and have to match it.
 */
#include "ftue/steps/ftue_operations.h"

#include "cloud/operations.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"

namespace tresk::ftue {

Promise<FTUEStatus> FTUE_GetStatus() { return cloud::Call<FTUEStatus>("Ftue_GetFtueUser"); }

Promise<bool> FTUE_SetStep(std::string stepId) {
  // The struct keyword is needed: in here the plain name means the function, which hides the
  // record of the same name.
  struct FTUE_SetStep request;
  request.stepId = std::move(stepId);
  return cloud::Call<FTUE_SetStepResponse>("Ftue_SetFtueStep", request)
      .Then([](const FTUE_SetStepResponse& answer) { return answer.result; });
}

Promise<bool> FTUE_SetMultipleStep(List<std::string> steps) {
  struct FTUE_SetMultipleStep request;
  request.steps = std::move(steps);
  return cloud::Call<FTUE_SetStepResponse>("Ftue_SetMultipleFtueStep", request)
      .Then([](const FTUE_SetStepResponse& answer) { return answer.result; });
}

Promise<> SetFTUEFlowStep(int step) {
  FTUE_Step request;
  request.step = step;
  // Only completion or failure reaches the caller; the response itself is dropped.
  return Promise<>(cloud::DeltaCall<FTUE_StepResponse>("Tutorial_SetFlowStep", request));
}

Promise<TutorialSkipResponse> TutorialSkip() {
  return cloud::DeltaCall<TutorialSkipResponse>("Tutorial_Skip");
}

Promise<cloud::RewardRedeemResponse<TutorialRedeemRewardResponse>> RedeemTutorialV2Reward(
    std::string tutorialId) {
  return cloud::RedeemRewardNew<std::string, TutorialRedeemRewardResponse>("TutorialReward",
                                                                           tutorialId);
}

Promise<cloud::RewardRedeemResponse<Json>> RedeemTutorial2023Reward() {
  return cloud::RedeemRewardNew<cloud::NoData, Json>("Tutorial2023Reward");
}

}  // namespace tresk::ftue
