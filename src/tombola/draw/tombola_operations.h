#pragma once

#include <string>

#include "data/prizes/extended_prize.h"
#include "foundation/async/promise.h"
#include "tombola/draw/tombola_records.h"

// The user manager's operations of the tombola's draws, each one server call.
namespace tresk::tombola {

/// "Tombola_Play": takes the cards and answers the whole draw.
Promise<TombolaJoinResponse> TombolaJoin(int quantity, std::string cardType);
/// "Tombola_GetStatus", with the seat held; the status comes without its configuration.
Promise<Ref<TombolaStatus>> TombolaGetStatus();
/// "Tombola_Redeem" of a draw, by its start.
Promise<cloud::RewardRedeemResponse<TombolaRedeemOverride>> RedeemTombolaRevenues(
    std::string startTime);
/// "RedeemReward" of "TombolaGoldenNumbersReward"; `Data` holds the prizes.
Promise<cloud::RewardRedeemResponse<List<Json>>> GoldenRewardRedeem();

}  // namespace tresk::tombola
