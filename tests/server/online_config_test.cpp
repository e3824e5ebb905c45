#include <gmock/gmock.h>

#include "platform/base/files.h"
#include "platform/base/json.h"

namespace tresk {
namespace {

std::string ShippedConfig(std::string_view path) {
  return JoinPath(JoinPath(ExecutableDirectory(), "../assets/server/config"), path);
}

Json Content(std::string_view path) {
  return Json::Parse(ReadFile(ShippedConfig(path)))["content"];
}

List<Json> OnlineTables() {
  List<Json> tables;
  for (const auto& folder : ListDirectories(ShippedConfig("tables"))) {
    for (const auto& file : ListFiles(folder)) {
      const Json table = Json::Parse(ReadFile(file))["content"];
      if (table["playMode"] == Json("Multiplayer")) tables.Add(table);
    }
  }
  return tables;
}

// The client tells the seats of a table from its group's last letter, and sends a lone player to
// bots only where the table allows it.
TEST(OnlineConfiguration, EveryOnlineTableNamesItsSeatsAndFallsBackToBots) {
  const auto tables = OnlineTables();
  ASSERT_GE(tables.Count(), 10);
  for (const Json& table : tables) {
    const auto group = table["matchmakingGroup"].AsString();
    EXPECT_EQ(group.ends_with("2"), table["players"].AsInt() == 2) << group;
    EXPECT_TRUE(table["fallbackToOffline"].BoolOr(false)) << group;
  }
}

// Both searches end well before a player loses patience: a full table at once, a part-full one
// once the server stops waiting, and a lone player with bots when the client stops.
TEST(OnlineConfiguration, PlayersMeetBeforeTheClientGivesUpAndNewOnesAreNotSentToBots) {
  const Json timeouts = Content("match/game_timeouts.json");
  const Json server = Content("multiplayer_server.json");
  const double longestTableWait = server["longestTableWait"].AsDouble();
  EXPECT_LE(server["fullTableWait"].AsDouble(), longestTableWait);
  for (const char* key : {"matchmakingTimeout", "matchmakingTimeoutTreskone"}) {
    EXPECT_GE(timeouts[key].AsDouble(), longestTableWait + 1) << key;
    EXPECT_LE(timeouts[key].AsDouble(), 8) << key;
  }
  EXPECT_LT(timeouts["matchmakingTimeout"].AsDouble(), server["joinGrace"].AsDouble());

  // A player with no ended match would be sent to bots by any `firstMatches` of 0 or more.
  EXPECT_LT(Content("match/bot_matchmaking.json")["firstMatches"].AsInt(), 0);
  EXPECT_FALSE(Content("match/matches.json")["matchmakingListingVersion"].BoolOr(true));
}

}  // namespace
}  // namespace tresk
