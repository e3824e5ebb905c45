#include "competitions/leagues/league_operations.h"

#include "cloud/operations.h"
#include "platform/base/archive.h"

namespace tresk::competitions {

Promise<LR_StatusResponse> LR_GetStatusLast() {
  return cloud::Call<LR_StatusResponse>("League_GetStatusLast", LR_Request{});
}

Promise<LRChampionsData> LR_ChampionsData(int league) {
  return cloud::Call<LRChampionsData>("League_GetChampions", LR_Request{.league = league});
}

Promise<LeagueRoundStatus> LR_LoadLeaderboard(bool isPrevious) {
  return cloud::Call<LeagueRoundStatus>("League_GetLeaderboard",
                                        LR_GetLeaderboardRequest{.previous = isPrevious});
}

Promise<LeagueRedeemResponse> LR_Redeem() {
  // The league's reward takes no data at all, unlike the migration's empty record.
  return cloud::RedeemRewardNew<Optional<cloud::NoData>, List<Json>>("LeagueReward");
}

}  // namespace tresk::competitions
