#pragma once

#include <cstdint>
#include <string>

#include "cloud/records/match_records.h"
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

// The tournament. Its records belong to that feature; what the server sends of its status is kept
// as it came.

struct TournamentGenericResponse : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field);

  Json status;
};

struct RedeemTrophyResponse {
  void Fields(Archive& field);

  List<Json> prizes;
  cloud::TeamChestV2Points teamEventV2Points;
};

Promise<TournamentGenericResponse> TournamentGetStatus();
Promise<TournamentGenericResponse> TournamentContinue();
Promise<TournamentGenericResponse> TournamentRestart();
Promise<TournamentGenericResponse> TournamentIntermediatePrizesReset();
Promise<cloud::RewardRedeemResponse<RedeemTrophyResponse>> TournamentRewardRedeem();
Promise<LeagueRedeemResponse> TournamentRewardRedeem_IntermediatePrizeFree(int minVictories);
Promise<LeagueRedeemResponse> TournamentRewardRedeem_IntermediatePrizeIAP(int minVictories);

}  // namespace tresk::competitions
