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

namespace {

struct DivisionGetLeaderboardRequest {
  void Fields(Archive& field) { field("roundId", roundId); }
  std::string roundId;
};

struct DivisionGetChampionsLeaderboardRequest {
  void Fields(Archive& field) { field("division", division); }
  std::string division;
};

struct GetChampionsByDivisionPointsRequest {
  void Fields(Archive& field) { field("friendsOnly", friendsOnly); }
  bool friendsOnly = false;
};

struct DivisionGetHistoryResponse {
  void Fields(Archive& field) { field("history", history); }
  Optional<List<Json>> history;
};

struct TournamentIntermediatePrizeRedeem {
  void Fields(Archive& field) {
    field("type", type);
    field("minVictories", minVictories);
  }
  std::string type;
  int minVictories = 0;
};

/// The user context's one call for both kinds of division board.
Promise<DivisionRoundLeaderboard> DivisionsLoadRoundLeaderboard(const std::string& type,
                                                                const std::string& parameter) {
  if (type == "champions") {
    return cloud::Call<DivisionRoundLeaderboard>(
        "ClubDivision_GetChampionsLeaderboard",
        DivisionGetChampionsLeaderboardRequest{.division = parameter});
  }
  return cloud::Call<DivisionRoundLeaderboard>("ClubDivision_GetRoundLeaderboard",
                                               DivisionGetLeaderboardRequest{.roundId = parameter});
}

Promise<TournamentGenericResponse> TournamentCall(const char* id, bool delta) {
  return delta ? cloud::DeltaCall<TournamentGenericResponse>(id)
               : cloud::Call<TournamentGenericResponse>(id);
}

}  // namespace

void DivisionRoundLeaderboardEntry::Fields(Archive& field) {
  field("team", team);
  field("rank", rank);
  field("score", score);
  field("promotionStatus", promotionStatus);
  field("prizes", prizes);
}

void DivisionRoundLeaderboard::Fields(Archive& field) {
  field("Leaderboard", Leaderboard);
  field("RoundInfo", RoundInfo);
}

void TreskGetGenericLeaderboardResponse::Fields(Archive& field) {
  field("leaderboard", leaderboard);
}

void TreskGetLeaderboardPositionResponse::Fields(Archive& field) {
  field("rank", rank);
  field("score", score);
}

void TournamentGenericResponse::Fields(Archive& field) {
  cloud::KorvexDeltaServerResponse::Fields(field);
  field("status", status);
}

void RedeemTrophyResponse::Fields(Archive& field) {
  field("prizes", prizes);
  field("teamEventV2Points", teamEventV2Points);
}

Promise<DivisionRoundLeaderboard> DivisionsLoadRoundLeaderboard(std::string roundId) {
  return DivisionsLoadRoundLeaderboard("round", roundId);
}

Promise<DivisionRoundLeaderboard> DivisionsLoadChampionsLeaderboard(std::string divisionId) {
  return DivisionsLoadRoundLeaderboard("champions", divisionId);
}

Promise<Optional<List<Json>>> DivisionsGetHistory() {
  return cloud::Call<DivisionGetHistoryResponse>("ClubDivision_GetHistory")
      .Then(kNoOwner, [](const DivisionGetHistoryResponse& answer) { return answer.history; });
}

Promise<LeagueRedeemResponse> DivisionsRedeem(std::string roundId) {
  return cloud::RedeemRewardNew<std::string, List<Json>>("ClubDivisionReward", roundId);
}

Promise<TreskGetGenericLeaderboardResponse> GetGlobalChampionsLeaderboard(bool friendsOnly) {
  return cloud::Call<TreskGetGenericLeaderboardResponse>(
      "Leaderboard_GetGlobalChampionsLeaderboard",
      GetChampionsByDivisionPointsRequest{.friendsOnly = friendsOnly});
}

Promise<TreskGetLeaderboardPositionResponse> GetGlobalChampionsLeaderboardPosition() {
  return cloud::Call<TreskGetLeaderboardPositionResponse>(
      "Leaderboard_GetGlobalChampionsLeaderboardPosition");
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
