#pragma once

#include <string>

#include "cloud/records/reward_records.h"
#include "club_wars/team_war/team_war_records.h"
#include "foundation/async/promise.h"

// The team war's calls to the server, each one call by id. A club's war history is the clubs'
// `TeamWarGetHistoryStats`.
namespace tresk::club_wars {

struct TeamWar_IntermediatePrizesResetResponse : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field);
  TeamWarStatus status;
};

struct TeamWar_IntermediatePrizesIAPPurchaseResponse {
  void Fields(Archive& field);
  TeamWarStatus status;
};

using TeamWarRedeemResponse = cloud::RewardRedeemResponse<List<Json>>;

Promise<TeamWarStatus> TeamWarGetStatus();
Promise<TeamWar_IntermediatePrizesResetResponse> TeamWar_IntermediatePrizesReset();
Promise<TeamWar_IntermediatePrizesIAPPurchaseResponse> TeamWar_IntermediatePrizesIAPPurchase();
Promise<TeamWarRedeemResponse> TeamWarRewardRedeem();
Promise<TeamWarRedeemResponse> TeamWarRewardRedeem_IntermediatePrizeFree(int minVictories);
Promise<TeamWarRedeemResponse> TeamWarRewardRedeem_IntermediatePrizeIAP(int minVictories);
/// The consolation of a lost war: whether it was granted, and what it was.
Promise<TeamWarRedeemResponse> TeamWarNotificationRedeem();
/// The current server pairs the clubs itself: nothing is sent, and the answer is false.
Promise<bool> TeamWarSearchWar();

}  // namespace tresk::club_wars
