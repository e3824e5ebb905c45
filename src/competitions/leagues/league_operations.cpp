/*
 * Turns each league and tournament action into one named server call and returns its promise, with
 * no caching and no retry here. Plain questions go through cloud::Call, the tournament's changes
 * through cloud::DeltaCall, and rewards through cloud::RedeemRewardNew, whose type arguments name
 * the data sent and the payload that comes back.
 */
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

// The flag goes out as the request's previous field: true asks for the group of the round before
// the current one.
Promise<LeagueRoundStatus> LR_LoadLeaderboard(bool isPrevious) {
  return cloud::Call<LeagueRoundStatus>("League_GetLeaderboard",
                                        LR_GetLeaderboardRequest{.previous = isPrevious});
}

Promise<LeagueRedeemResponse> LR_Redeem() {
  // The league's reward takes no data at all, unlike the migration's empty record.
  return cloud::RedeemRewardNew<Optional<cloud::NoData>, List<Json>>("LeagueReward");
}

namespace {

// Tells the server which intermediate prize is meant: the kind, "FREE" or "IAP", and the victories
// it stands at.
struct TournamentIntermediatePrizeRedeem {
  void Fields(Archive& field) {
    field("type", type);
    field("minVictories", minVictories);
  }
  std::string type;
  int minVictories = 0;
};

// Both branches yield the same response type, so callers differ only in the flag: false for
// reading the status, true for continue, restart and reset.
Promise<TournamentGenericResponse> TournamentCall(const char* id, bool delta) {
  return delta ? cloud::DeltaCall<TournamentGenericResponse>(id)
               : cloud::Call<TournamentGenericResponse>(id);
}

}  // namespace

// The base's fields are read first; without that call the delta part of the answer would be left
// out.
void TournamentGenericResponse::Fields(Archive& field) {
  cloud::KorvexDeltaServerResponse::Fields(field);
  field("status", status);
}

void RedeemTrophyResponse::Fields(Archive& field) {
  field("prizes", prizes);
  field("teamEventV2Points", teamEventV2Points);
}

Promise<TournamentGenericResponse> TournamentGetStatus() {
  return TournamentCall("Tournament_GetStatus", false);
}

Promise<TournamentGenericResponse> TournamentContinue() {
  return TournamentCall("Tournament_Continue", true);
}

Promise<TournamentGenericResponse> TournamentRestart() {
  return TournamentCall("Tournament_Restart", true);
}

Promise<TournamentGenericResponse> TournamentIntermediatePrizesReset() {
  return TournamentCall("Tournament_IntermediatePrizeReset", true);
}

// Shares the reward name "TournamentReward" with the intermediate prizes below; it sends no data,
// while they send a record.
Promise<cloud::RewardRedeemResponse<RedeemTrophyResponse>> TournamentRewardRedeem() {
  return cloud::RedeemRewardNew<Optional<cloud::NoData>, RedeemTrophyResponse>("TournamentReward");
}

Promise<LeagueRedeemResponse> TournamentRewardRedeem_IntermediatePrizeFree(int minVictories) {
  return cloud::RedeemRewardNew<TournamentIntermediatePrizeRedeem, List<Json>>(
      "TournamentReward", {.type = "FREE", .minVictories = minVictories});
}

Promise<LeagueRedeemResponse> TournamentRewardRedeem_IntermediatePrizeIAP(int minVictories) {
  return cloud::RedeemRewardNew<TournamentIntermediatePrizeRedeem, List<Json>>(
      "TournamentReward", {.type = "IAP", .minVictories = minVictories});
}

}  // namespace tresk::competitions
