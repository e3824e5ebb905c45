/*
 * Maps the division records to and from their archived form and makes the cloud calls that load
 * boards and history or redeem a reward. Each Fields method hands an archive the names and members
 * of one record. The two club boards share one coroutine that picks the call by type, and the
 * history is unwrapped from its response before it reaches the caller. Nothing is kept here
 * between calls.
 */
#include "competitions/divisions/division_records.h"

#include "cloud/operations.h"
#include "data/prizes/extended_prize.h"
#include "platform/base/archive.h"

namespace tresk::competitions {

// The strings name the values in the data, so a member can be renamed freely while its string has
// to stay as the other side writes it.
void DivisionBaseInfo::Fields(Archive& field) {
  field("round", round);
  field("active", active);
  field("division", division);
  field("nextDivision", nextDivision);
  field("prevDivision", prevDivision);
}

void DivisionRoundCount::Fields(Archive& field) {
  field("id", id);
  field("count", count);
}

void DivisionRoundInfo::Fields(Archive& field) {
  // This Fields hides the base's instead of extending it, so without this call the round, its
  // dates and its divisions would be left out.
  DivisionBaseInfo::Fields(field);
  field("promoted", promoted);
  field("demoted", demoted);
  field("totalTeams", totalTeams);
  field("participants", participants);
  field("divisionRoundCounts", divisionRoundCounts);
  field("maxRankForScudetto", maxRankForScudetto);
}

bool DivisionRoundInfo::IsParticipating(const std::string& userId) const {
  // A round that came without a participant list counts as one the user is not in.
  return participants && participants->Contains(userId);
}

int DivisionRoundInfo::GetRoundCountInDivision(const std::string& roundDivision) const {
  if (!divisionRoundCounts) return 0;
  for (const auto& count : *divisionRoundCounts) {
    if (count.id == roundDivision) return count.count;
  }
  // A division that is not listed gives the same 0 as a missing list. If an id were listed twice,
  // the first count would win.
  return 0;
}

void DivisionRoundLeaderboardEntry::Fields(Archive& field) {
  field("team", team);
  field("rank", rank);
  field("score", score);
  field("promotionStatus", promotionStatus);
  field("prizes", prizes);
}

void DivisionRoundLeaderboard::Fields(Archive& field) {
  // These two names are capitalised, unlike those of the other records here, and the capitals are
  // part of the name.
  field("Leaderboard", Leaderboard);
  field("RoundInfo", RoundInfo);
}

void DivisionHistoryEntry::Fields(Archive& field) {
  DivisionBaseInfo::Fields(field);
  field("leaderboardEntry", leaderboardEntry);
  field("rewardedPlayers", rewardedPlayers);
}

bool DivisionHistoryEntry::HasReward(const std::string& userId) const {
  // No list of rewarded players means no reward, as does a list without this user.
  return rewardedPlayers && rewardedPlayers->Contains(userId);
}

void DivisionTeamLeaderboardEntry::Fields(Archive& field) {
  cloud::LeaderboardEntry::Fields(field);
  field("prizes", prizes);
}

List<Ref<data::IExtendedPrize>> DivisionTeamLeaderboardEntry::Prizes() const {
  // The prizes stay as raw JSON in the record and are converted anew on each call, so keep the
  // result when it is needed more than once.
  return data::ReadPrizes(prizes);
}

void TeamDivision_HintData::Fields(Archive& field) {
  field("rank", rank);
  field("promotionStatus", promotionStatus);
  field("isInPrison", isInPrison);
}

TeamDivision_HintData TeamDivision_HintData::GetData(const std::string& notificationData) {
  return FromJson<TeamDivision_HintData>(notificationData, JsonMode::Plain);
}

void DivisionGetLeaderboardRequest::Fields(Archive& field) { field("roundId", roundId); }

void DivisionGetChampionsLeaderboardRequest::Fields(Archive& field) { field("division", division); }

void DivisionGetTeamLeaderboardResponse::Fields(Archive& field) {
  field("leaderboard", leaderboard);
  field("startingPenalty", startingPenalty);
}

void DivisionGetHistoryResponse::Fields(Archive& field) { field("history", history); }

void TeamDivisions_LoadRoundLeaderboard::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("type", type);
  field("parameter", parameter);
}

void TeamDivisions_LoadRoundLeaderboardResponse::Fields(Archive& field) {
  field("leaderboard", leaderboard);
  field("roundInfo", roundInfo);
}

void TeamDivisions_LoadTeamLeaderboard::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("roundId", roundId);
}

void TeamDivisions_LoadTeamLeaderboardResponse::Fields(Archive& field) {
  field("leaderboard", leaderboard);
}

void TeamDivisions_GetRoundHistory::Fields(Archive& field) { ServerCallData::Fields(field); }

void TeamDivisions_GetRoundHistoryResponse::Fields(Archive& field) { field("history", history); }

namespace {

/// The one call for both kinds of club board: "champions" names a division, any other type a
/// round.
Task<Ref<DivisionRoundLeaderboard>> LoadBoard(std::string type, std::string parameter) {
  // The parameters are taken by value because the coroutine outlives the caller's statement: a
  // reference could dangle once it suspends.
  DivisionRoundLeaderboard board;
  if (type == "champions") {
    board = co_await cloud::Call<DivisionRoundLeaderboard>(
        "ClubDivision_GetChampionsLeaderboard",
        DivisionGetChampionsLeaderboardRequest{.division = parameter});
  } else {
    board = co_await cloud::Call<DivisionRoundLeaderboard>(
        "ClubDivision_GetRoundLeaderboard", DivisionGetLeaderboardRequest{.roundId = parameter});
  }
  // Panel contexts are passed as counted references, so the plain answer is moved into one here.
  co_return MakeRef<DivisionRoundLeaderboard>(std::move(board));
}

Task<List<DivisionHistoryEntry>> LoadHistory() {
  const auto answer = co_await cloud::Call<DivisionGetHistoryResponse>("ClubDivision_GetHistory");
  co_return answer.history;
}

}  // namespace

Promise<Ref<DivisionRoundLeaderboard>> DivisionsLoadRoundLeaderboard(std::string roundId) {
  // The word "round" only has to differ from "champions" to take the other branch.
  return LoadBoard("round", std::move(roundId));
}

Promise<Ref<DivisionRoundLeaderboard>> DivisionsLoadChampionsLeaderboard(std::string divisionId) {
  return LoadBoard("champions", std::move(divisionId));
}

Promise<DivisionGetTeamLeaderboardResponse> DivisionsLoadTeamLeaderboard(std::string roundId) {
  // The whole response is handed on, not just its rows, because the starting penalty comes beside
  // them.
  return cloud::Call<DivisionGetTeamLeaderboardResponse>(
      "ClubDivision_GetClubPlayersLeaderboard", DivisionGetLeaderboardRequest{.roundId = roundId});
}

Promise<List<DivisionHistoryEntry>> DivisionsGetHistory() { return LoadHistory(); }

Promise<DivisionRedeemResponse> DivisionsRedeem(std::string roundId) {
  // The player's right to the reward is not checked here; DivisionHistoryEntry::HasReward answers
  // that from the history.
  return cloud::RedeemRewardNew<std::string, List<Json>>("ClubDivisionReward", roundId);
}

}  // namespace tresk::competitions
