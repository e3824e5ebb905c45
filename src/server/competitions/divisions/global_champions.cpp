/*
 * Answers two read-only calls from the running totals in division_totals: a board of the leading
 * players and the caller's own place. Both calls query the table directly and keep nothing between
 * requests. The board numbers its rows one after another, while the place counts the players
 * strictly ahead, so players level on points can get different ranks from the two.
 */
#include "server/competitions/divisions/global_champions.h"

#include "server/competitions/divisions/division_groups.h"
#include "server/core/refusals.h"
#include "server/core/server_builder.h"

namespace tresk::server::divisions {
namespace {

constexpr int kTopPlayers = 100;
// The state of an accepted friendship in the friends' table.
constexpr int kFriendState = 0;

int64_t PointsOf(Call& call, std::string_view userId) {
  const auto points =
      call.Db().QueryValue("SELECT points FROM division_totals WHERE user_id = ?", userId);
  // A player without a row in division_totals has made no points yet, so a null total reads as 0.
  return points.IsNull() ? 0 : points.Int();
}

Json ChampionRow(Call& call, const std::string& userId, int64_t points, int rank) {
  return Json::Object(
      {{"userId", userId}, {"score", points}, {"rank", rank}, {"user", ShownRecord(call, userId)}});
}

/// The top players by the division points of all time, or the caller and the caller's friends.
Json GetLeaderboard(Call& call, const Json& request) {
  const Json asked = request["friendsOnly"];
  if (!asked.IsNull() && !asked.IsBool()) throw BadRequest("friendsOnly must be a boolean");
  const bool friendsOnly = asked.BoolOr(false);
  Json leaderboard = Json::Array();
  // The friends' query starts from accounts and left-joins the totals, so the caller and friends
  // without points still appear with 0, while the global query drops them. The id settles ties,
  // which keeps equal totals in a steady order.
  const auto rows =
      friendsOnly ? call.Db().Query(
                        "SELECT a.id, COALESCE(t.points, 0) AS points FROM accounts a "
                        "LEFT JOIN division_totals t ON t.user_id = a.id WHERE a.id = ? OR a.id IN "
                        "(SELECT other_id FROM friends WHERE user_id = ? AND state = ?) "
                        "ORDER BY points DESC, a.id LIMIT ?",
                        call.UserId(), call.UserId(), kFriendState, kTopPlayers)
                  : call.Db().Query(
                        "SELECT user_id, points FROM division_totals WHERE points > 0 "
                        "ORDER BY points DESC, user_id LIMIT ?",
                        kTopPlayers);
  int rank = 0;
  for (const Row& row : rows)
    leaderboard.Add(ChampionRow(call, row[0].Text(), row[1].Int(), ++rank));
  return Json::Object({{"leaderboard", leaderboard}});
}

/// The caller's place among all players: one more than those with more division points.
Json GetPosition(Call& call, const Json&) {
  const int64_t points = PointsOf(call, call.UserId());
  // With totals of 50, 50 and 30, both leaders have nobody ahead and get rank 1, and the third
  // player gets 3.
  const int64_t ahead =
      call.Db().QueryValue("SELECT COUNT(*) FROM division_totals WHERE points > ?", points).Int();
  return Json::Object({{"rank", ahead + 1}, {"score", points}});
}

}  // namespace

void InstallGlobalChampions(ServerBuilder& server) {
  server.Rpc("Leaderboard_GetGlobalChampionsLeaderboard", GetLeaderboard);
  server.Rpc("Leaderboard_GetGlobalChampionsLeaderboardPosition", GetPosition);
}

}  // namespace tresk::server::divisions
