/*
 * Wraps the team war's server calls in functions that return promises. The status is asked with a
 * plain call, the ladder's restart and paid track go through `DeltaCall`, and the redemptions
 * share `RedeemRewardNew`, told apart by the reward's name and data. Caching or announcing an
 * answer is left to the caller.
 */
#include "club_wars/team_war/team_war_operations.h"

#include "cloud/operations.h"
#include "club_wars/intermediate_prizes/intermediate_prizes.h"

namespace tresk::club_wars {
namespace {

constexpr char kReward[] = "TeamWarReward";
constexpr char kNotificationReward[] = "TeamWarNotificationReward";

}  // namespace

void TeamWar_IntermediatePrizesResetResponse::Fields(Archive& field) {
  KorvexDeltaServerResponse::Fields(field);
  field("status", status);
}

void TeamWar_IntermediatePrizesIAPPurchaseResponse::Fields(Archive& field) {
  field("status", status);
}

Promise<TeamWarStatus> TeamWarGetStatus() {
  return cloud::Call<TeamWar_GetStatusResponse>("TeamWar_GetStatus", TeamWar_GetStatus{})
      .Then(kNoOwner, [](const TeamWar_GetStatusResponse& answer) { return answer.status; });
}

Promise<TeamWar_IntermediatePrizesResetResponse> TeamWar_IntermediatePrizesReset() {
  return cloud::DeltaCall<TeamWar_IntermediatePrizesResetResponse>(
      "TeamWar_IntermediatePrizesReset");
}

Promise<TeamWar_IntermediatePrizesIAPPurchaseResponse> TeamWar_IntermediatePrizesIAPPurchase() {
  return cloud::DeltaCall<TeamWar_IntermediatePrizesIAPPurchaseResponse>(
      "TeamWar_IntermediatePrizesIAPPurchase");
}

Promise<TeamWarRedeemResponse> TeamWarRewardRedeem() {
  return cloud::RedeemRewardNew<cloud::NoData, List<Json>>(kReward);
}

// Redeems under the same reward name as the chest; the data makes the difference. For 3 victories
// it carries "FREE" and 3, where the paid track's call carries "IAP" and 3.
Promise<TeamWarRedeemResponse> TeamWarRewardRedeem_IntermediatePrizeFree(int minVictories) {
  return cloud::RedeemRewardNew<TeamWarIntermediatePrizeRedeemData, List<Json>>(
      kReward, TeamWarIntermediatePrizeRedeemData("FREE", minVictories));
}

Promise<TeamWarRedeemResponse> TeamWarRewardRedeem_IntermediatePrizeIAP(int minVictories) {
  return cloud::RedeemRewardNew<TeamWarIntermediatePrizeRedeemData, List<Json>>(
      kReward, TeamWarIntermediatePrizeRedeemData("IAP", minVictories));
}

Promise<TeamWarRedeemResponse> TeamWarNotificationRedeem() {
  return cloud::RedeemRewardNew<cloud::NoData, List<Json>>(kNotificationReward);
}

Promise<bool> TeamWarSearchWar() { return Promise<bool>::Fulfilled(false); }

}  // namespace tresk::club_wars
