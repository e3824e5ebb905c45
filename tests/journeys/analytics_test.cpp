/*
 * Plays matches against the game's built-in server and checks the analytics events that its
 * collector received. The fixture writes the server's configuration to a temporary folder and
 * points the player's settings there, which has to happen before the app starts. The tests then
 * compare the order, contexts and number of the events, also across restarts and a failing
 * collector.
 */
#include "support/journey/player.h"

namespace tresk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A player whose built-in server has a first table that is played over a single hand.
class Analytics : public testing::Test {
 public:
  Analytics() {
    WriteFile(JoinPath(anna.ProfileFolder(), "settings.json"),
              Json::Object({{"server.config", config.Path()}}).ToString());
    WriteFile(config.Path("table.json"),
              R"({"type": "table", "name": "Table_1", "tags": ["startup"],
        "content": {"_id": "Table_1", "material": "Table_1", "playMode": "Multiplayer",
          "players": 2, "points": 1, "visible": true, "betWinMulti": 2,
          "bet": {"type": "Coins", "value": 100}, "fee": {"type": "Tokens", "value": 0}}})");
    WriteFile(config.Path("bots.json"), R"({"type": "botDifficulties", "tags": ["startup"],
        "content": {"training": "weak", "multiplayer": "weak", "multiplayer_treskone": "weak"}})");
  }

  /// The openings of the app, and the starts and ends of matches.
  List<Json> Milestones() {
    // Gives the app time to send what it has queued before the collector is read.
    anna.Step(2);
    return anna.Collected().Where([](const Json& event) {
      return List<std::string>{"open app", "start match", "end match"}.Contains(Action(event));
    });
  }
  static std::string Action(const Json& event) { return event["data"]["action"].AsString(); }

  // Declared before the player, so the folder is deleted only after the player is gone.
  TemporaryDirectory config;
  Player anna;
};

TEST_F(Analytics, AMatchIsReportedInOrderWithItsContexts) {
  anna.StartAtHome();
  anna.PlayMatch("Table_1");
  const auto events = Milestones();
  // An assertion rather than an expectation, since the lines below index all three events.
  ASSERT_THAT(events.Select(Action), ElementsAre("open app", "start match", "end match"));

  const Json start = events[1]["contexts"];
  const Json end = events[2]["contexts"];
  EXPECT_EQ(events[0]["contexts"]["user_ctx"]["coins"].AsInt(), 1000);
  EXPECT_EQ(start["transaction_ctx"]["_map"].ToString(), R"([{"key":"coins","value":-100}])");
  EXPECT_EQ(start["game_ctx"]["table_id"].AsString(), "Table_1");
  EXPECT_EQ(end["game_ctx"]["match_id"].AsString(), start["game_ctx"]["match_id"].AsString());
  // The winner is not fixed, so the expected outcome is worked out from the scores in the same
  // event. A score of 1 to 0 must read "won"; anything not higher must read "lost".
  const bool hasWon = end["game_ctx"]["our_score"].AsInt() > end["game_ctx"]["their_score"].AsInt();
  EXPECT_EQ(events[2]["data"]["outcome"].AsString(), hasWon ? "won" : "lost");
  EXPECT_THAT(anna.Do("sdk-calls analytics").ToString(), testing::HasSubstr("GameEnded"));

  const auto searches = anna.Collected().Where(
      [](const Json& event) { return Action(event) == "start matchmaking"; });
  ASSERT_EQ(searches.Count(), 1) << "the table's search, told once as it begins";
  EXPECT_EQ(searches[0]["contexts"]["game_ctx"]["table_id"].AsString(), "Table_1");
}

TEST_F(Analytics, WhatAFailingCollectorMissedArrivesOnceAfterARestartButForADisabledEvent) {
  WriteFile(config.Path("analytics.json"), R"({"type": "analytics", "tags": ["startup"],
      "content": {"eventsConfig": [{"eventId": "GameplayStartmatch", "status": "DISABLED"}]}})");
  // The app has to be running to take the command, and the failure has to be set before play goes
  // on to the match.
  anna.Start();
  anna.Do("fail /collector always 500");
  anna.StartAtHome();
  anna.PlayMatch("Table_1");
  EXPECT_THAT(Milestones(), IsEmpty());
  anna.Kill();

  // The collector takes the first batch, but the game never hears so.
  anna.Start();
  anna.Do("lose /collector");
  anna.StartAtHome();
  // Counts events of every action, not only those that Milestones keeps.
  EXPECT_EQ(anna.Collected().Count(), 10);
  anna.Kill();

  anna.StartAtHome();
  // The first run gives "open app" and "end match", its "start match" being disabled; the second
  // and third give one opening each. If the batch whose answer was lost were counted again when
  // resent, its events would appear twice here.
  EXPECT_THAT(Milestones().Select(Action),
              ElementsAre("open app", "end match", "open app", "open app"));
}

}  // namespace
}  // namespace tresk
