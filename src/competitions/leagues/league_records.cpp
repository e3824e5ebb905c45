/*
 * Maps the league records to their serialized form. Each Fields method passes its members to an
 * Archive under fixed keys, and nested records are handled through their own Fields. The keys are
 * the contract with the server, so a member can be renamed freely but its key cannot.
 */
#include "competitions/leagues/league_records.h"

#include "data/prizes/extended_prize.h"
#include "platform/base/archive.h"

namespace tresk::competitions {

void LeagueRoundInfo::Fields(Archive& field) {
  field("active", active);
  field("league", league);
  field("prevLeague", prevLeague);
  field("nextLeague", nextLeague);
  field("promoted", promoted);
  field("demoted", demoted);
  field("minRankToDemote", minRankToDemote);
  field("prizesCount", prizesCount);
}

void LeagueRoundStatus::Fields(Archive& field) {
  field("leaderboard", leaderboard);
  field("roundInfo", roundInfo);
}

void LeaguePlayerDataResultDetails::Fields(Archive& field) {
  field("redeemable", redeemable);
  field("redeemed", redeemed);
  field("promotion", promotion);
  field("reason", reason);
  field("rank", rank);
  field("score", score);
  field("prizes", prizes);
  field("processedTime", processedTime);
}

List<Ref<data::IExtendedPrize>> LeaguePlayerDataResultDetails::Prizes() const {
  // The prizes stay raw JSON in the record and are turned into objects on each call, so keep the
  // list instead of calling this repeatedly.
  return data::ReadPrizes(prizes);
}

void LeaguePlayerDataResult::Fields(Archive& field) {
  field("instanceId", instanceId);
  field("league", league);
  field("processed", processed);
  field("result", result);
}

void LR_StatusResponse::Fields(Archive& field) {
  field("status", status);
  field("startTime", startTime);
  field("endTime", endTime);
}

// The times are kept as text and parsed only on request, so a bad date throws here and not while
// the answer is being read. ProcessLastStatus relies on this by checking `processed` first.
DateTime LR_StatusResponse::StartTime() const { return DateTime::Parse(startTime); }
DateTime LR_StatusResponse::EndTime() const { return DateTime::Parse(endTime); }

void LRChampionsData::Fields(Archive& field) {
  field("participants", participants);
  field("leaderboard", leaderboard);
}

void LR_Request::Fields(Archive& field) { field("league", league); }

void LR_GetLeaderboardRequest::Fields(Archive& field) { field("previous", previous); }

void League_HintData::Fields(Archive& field) {
  field("rank", rank);
  field("promotionStatus", promotionStatus);
}

League_HintData League_HintData::GetData(std::string_view text) {
  // Goes through Fields above, so the text must use the same two keys.
  return FromJson<League_HintData>(text);
}

void LR_GetChampions::Fields(Archive& field) {
  // The derived Fields hides the base one, so the envelope has to be added explicitly; without
  // this call the request would carry only `league`.
  backend::ServerCallData::Fields(field);
  field("league", league);
}

void LR_GetChampions_Response::Fields(Archive& field) { field("champions", champions); }

void LR_GetLeaderboard_Response::Fields(Archive& field) {
  field("leaderboard", leaderboard);
  field("roundInfo", roundInfo);
}

void LeagueRound_GetInfo::Fields(Archive& field) {
  // The envelope comes first here too, then the challenge the question is about.
  backend::ServerCallData::Fields(field);
  field("challengeId", challengeId);
}

void LeagueRound_GetInfoResponse::Fields(Archive& field) { field("info", info); }

}  // namespace tresk::competitions
