/*
 * Takes two players through an adventure season and past its end by setting the clock, and checks
 * what they are shown and paid. Win plays a match at the season's table and moves its player up
 * the ladder, Status reads how far he has come, and Redeem builds the claim that RedeemReward
 * answers. Adventure and Section read their parts from an OpenApp answer, so each look also opens
 * the app for that player.
 */
#include <gmock/gmock.h>

#include "platform/base/clock.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

// The id ends in the season's first day. Four weeks of play and one week off put the next season's
// id five weeks later.
constexpr char kSeason[] = "adventure_20250224";
constexpr char kTable[] = "Table_ADV";

/// The shipped adventure: four weeks from Monday 24 February 2025, a week off after them; a
/// ladder of nine missions at its table, the first a single win for 500 coins.
class AdventureServer : public ServerTest {
 public:
  void SetUp() override {
    // The clock is set before the base set-up and the sign-ins, so that everything begins inside
    // the season, in its second week.
    Clock::SetUtcTicks(Utc("2025-03-05T10:00:00Z").Ticks());
    ServerTest::SetUp();
    anna = SignIn("anna");
    bruno = SignIn("bruno");
    // Gives both enough coins that a refused match points to a closed table and not to an empty
    // purse.
    for (const auto& user : {anna, bruno}) Give(user, "coins", 10'000);
  }

  Json Adventure(const Ref<TestUser>& user) {
    const Json events = Rpc(user, "OpenApp", "{}")["unifiedSpecialEvents"];
    for (const Json& event : events.Items()) {
      if (event["eventType"] == Json("adventure")) return event;
    }
    // With no adventure listed the result is empty, and the comparison of its id then fails in the
    // test that asked.
    return {};
  }
  Json Section(const Ref<TestUser>& user) {
    return Rpc(user, "OpenApp", "{}")["milestones"]["elements"];
  }
  Json Status(const Ref<TestUser>& user) {
    return Rpc(user, "MilestoneStatus_Query",
               Json::Object({{"milestonesId", kSeason}}).ToString())["milestone"];
  }
  std::string Redeem(int index) {
    return Json::Object({{"reward", "MilestonesReward"},
                         {"data", Json::Object({{"milestonesId", kSeason}, {"index", index}})}})
        .ToString();
  }
  bool Win(const Ref<TestUser>& user) {
    // Each attempt uses up a new match id, even a refused one, so that no match can be taken for a
    // replay of an earlier one.
    const std::string id = Format("m{0}", ++matches_);
    if (!StartMatch(user, kTable, id)) return false;
    EndMatch(user, kTable, id, 1);
    return true;
  }

  Ref<TestUser> anna, bruno;

 private:
  int matches_ = 0;
};
TRESK_OVER_BOTH_TRANSPORTS(AdventureServer);

TEST_P(AdventureServer, ASeasonServesItsLadderAtItsTableAndPaysEachPrizeOnceWithinIt) {
  const Json event = Adventure(anna);
  EXPECT_EQ(event["eventId"], Json(kSeason));
  EXPECT_EQ(event["active"]["end"], Json("2025-03-24T00:00:00.0000000Z"));
  const Json section = Section(anna);
  EXPECT_EQ(section["milestonesId"], Json(kSeason));
  EXPECT_EQ(section["tableId"], Json(kTable));
  EXPECT_EQ(section["assetUrl"], Json("adventure"));
  EXPECT_EQ(section["active"], event["active"]) << "the ladder runs as the season";
  const Json ladder = Rpc(anna, "Milestones_Query",
                          Json::Object({{"milestonesId", kSeason}}).ToString())["milestones"];
  ASSERT_EQ(ladder.Count(), 9);
  for (const Json& milestone : ladder.Items()) {
    EXPECT_TRUE(milestone["mission"]["_id"].IsString()) << "a mission at every milestone";
  }

  ASSERT_TRUE(Win(anna));
  // Milestones count from 0. One win reaches milestone 0, so the next is 1, while bruno, who has
  // not played, still has 0 ahead.
  EXPECT_EQ(Status(anna)["nextMilestone"], Json(1));
  EXPECT_EQ(Status(bruno)["nextMilestone"], Json(0)) << "each player climbs alone";
  // Read after the match, so that what the match itself cost or paid stays out of the difference
  // checked below.
  const int64_t coins = Balance(anna, "coins");
  EXPECT_TRUE(Rpc(anna, "RedeemReward", Redeem(0))["Redeemed"].AsBool());
  // A replay and an unearned claim are answered normally with Redeemed false. After both of anna's
  // claims her balance has grown by 500, not 1,000.
  EXPECT_FALSE(Rpc(anna, "RedeemReward", Redeem(0))["Redeemed"].AsBool()) << "a replay";
  EXPECT_FALSE(Rpc(bruno, "RedeemReward", Redeem(0))["Redeemed"].AsBool()) << "not his";
  EXPECT_EQ(Balance(anna, "coins") - coins, 500);
  EXPECT_EQ(RpcStatus(anna, "MilestoneStatus_Query", R"({"milestonesId": "adventure_20250120"})"),
            404)
      << "another season";
  // The index is a string here, and the request is refused as malformed instead of being read as
  // 1.
  EXPECT_EQ(RpcStatus(anna, "RedeemReward",
                      R"({"reward": "MilestonesReward",
                          "data": {"milestonesId": "adventure_20250224", "index": "1"}})"),
            400);
}

TEST_P(AdventureServer, ASeasonClosesOnceAtItsEndAndNothingOfItIsPaidAfter) {
  ASSERT_TRUE(Win(anna));  // the first milestone reached, its prize not taken
  // This is the exact moment of the season's end, which no longer belongs to the season.
  Clock::SetUtcTicks(Utc("2025-03-24T00:00:00Z").Ticks());
  // The calls up to the next clock change show the season as over before time is turned back.
  // Without them the later checks would say nothing about a season that has already closed.
  EXPECT_EQ(Adventure(anna)["eventId"], Json("adventure_20250331")) << "only the next season";
  EXPECT_NE(Section(anna)["milestonesId"], Json(kSeason));
  EXPECT_FALSE(Win(anna)) << "the table is closed between seasons";
  const int64_t coins = Balance(anna, "coins");
  // For a closed season the claim is an error, unlike the plain false that a replay gets while it
  // runs.
  EXPECT_EQ(RpcStatus(anna, "RedeemReward", Redeem(0)), 404);
  Clock::SetUtcTicks(Utc("2025-03-20T00:00:00Z").Ticks());  // the clock set back into the season
  EXPECT_NE(Section(anna)["milestonesId"], Json(kSeason)) << "a season closed stays closed";
  EXPECT_EQ(RpcStatus(anna, "RedeemReward", Redeem(0)), 404);
  EXPECT_FALSE(Win(anna));
  // Covers both refused claims and the refused match: no prize was paid and no entry was charged.
  EXPECT_EQ(Balance(anna, "coins"), coins);

  Clock::SetUtcTicks(Utc("2025-03-31T10:00:00Z").Ticks());
  EXPECT_EQ(Section(anna)["milestonesId"], Json("adventure_20250331")) << "the next season";
  // anna had reached milestone 1 in the old season, so a 0 here shows that progress is kept apart
  // for each season.
  EXPECT_EQ(Rpc(anna, "MilestoneStatus_Query",
                R"({"milestonesId": "adventure_20250331"})")["milestone"]["nextMilestone"],
            Json(0))
      << "climbed from the start";
}

}  // namespace
}  // namespace tresk::server
