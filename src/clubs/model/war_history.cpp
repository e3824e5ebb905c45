/*
 * Fetches a club's record in the two club wars and reads the answer into plain structs. Both
 * public calls go through `HistoryOf` and differ in the name of the remote call alone, as their
 * two response names stand for one type. The strings in the `Fields` methods are the keys of the
 * answer.
 */
#include "clubs/model/war_history.h"

#include "backend/adapters/i_korvex_client.h"
#include "foundation/services/services.h"
#include "platform/base/json.h"

namespace tresk::clubs {
namespace {

// Takes its strings by value, because a coroutine outlives the caller's arguments while it waits.
// Nothing is caught here, so a failed call surfaces where the caller awaits it.
Promise<WarHistoryResponse> HistoryOf(std::string call, std::string clubId) {
  co_return co_await Services::Get<backend::IKorvexClient>()->RpcAsync<WarHistoryResponse>(
      call, Json::Object({{"clubId", clubId}}).ToString());
}

}  // namespace

void WarTeamData::Fields(Archive& field) {
  field("id", id);
  field("name", name);
  field("logo", logo);
}

void WarTeam::Fields(Archive& field) {
  field("clubId", clubId);
  field("rank", rank);
  field("score", score);
  field("teamData", teamData);
}

void War::Fields(Archive& field) {
  field("start", start);
  field("end", end);
  field("teams", teams);
}

void WarStats::Fields(Archive& field) {
  field("bestScore", bestScore);
  field("worstScore", worstScore);
  field("totalWars", totalWars);
  field("totalWins", totalWins);
}

void WarStatsHistory::Fields(Archive& field) {
  field("wars", wars);
  field("stats", stats);
}

Promise<TeamWar_GetHistoryStatsResponse> TeamWarGetHistoryStats(std::string clubId) {
  return HistoryOf("TeamWar_GetHistoryStats", std::move(clubId));
}

Promise<MedievalWar_GetHistoryStatsResponse> MedievalWarGetHistoryStats(std::string clubId) {
  return HistoryOf("MedievalWar_GetHistoryStats", std::move(clubId));
}

}  // namespace tresk::clubs
