#pragma once

#include "cloud/records/reward_records.h"
#include "competitions/leagues/league_records.h"
#include "foundation/async/promise.h"

// The player's league calls to the server.
namespace tresk::competitions {

using LeagueRedeemResponse = cloud::RewardRedeemResponse<List<Json>>;

/// The last round that the server closed for the player.
Promise<LR_StatusResponse> LR_GetStatusLast();
/// The top of the last closed round of a league, over all its groups.
Promise<LRChampionsData> LR_ChampionsData(int league);
/// The player's group in the current round, or in the previous one.
Promise<LeagueRoundStatus> LR_LoadLeaderboard(bool isPrevious);
/// The prizes of the last result; `Redeemed` false when there was nothing to take.
Promise<LeagueRedeemResponse> LR_Redeem();

}  // namespace tresk::competitions
