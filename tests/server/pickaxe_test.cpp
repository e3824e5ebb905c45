/*
 * Plays the shipped dig through the server's calls as one player, anna, on a clock that each test
 * moves by hand. The helpers read where the minerals lie from the status answer, so no test
 * depends on how a grid was dealt. A step goes from breaking its mineral cells to redeeming its
 * chest, which makes the next step current. Every test asks for the status first and then compares
 * balances before and after, since a refused call must leave them as they were.
 */
#include <gmock/gmock.h>

#include "platform/base/clock.h"
#include "server/players/player.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

/// The shipped dig, which runs from Monday to Monday every second week: 2025-03-17 is one.
class Digs : public ServerTest {
 public:
  void SetUp() override {
    // The clock is set before the server starts and anna signs in, so her account dates from ten
    // hours after the dig's midnight start. That order makes her a new user for this dig and an
    // old one for the next.
    Clock::SetUtcTicks(Utc("2025-03-17T10:00:00Z").Ticks());
    ServerTest::SetUp();
    anna = SignIn("anna");
  }

  Json Status() { return Rpc(anna, "Pickaxe_GetStatus"); }
  Json Break(int x, int y) {
    return Rpc(anna, "Pickaxe_BreakBlock", Json::Object({{"x", x}, {"y", y}}).ToString());
  }
  Json Redeem() { return Rpc(anna, "RedeemReward", R"({"reward": "Pickaxe"})"); }
  int64_t Pickaxes() { return Balance(anna, "pickaxe"); }
  // Hides the base class's method of the same name, hence the qualified call. A negative amount
  // takes away, which is how a test empties the purse.
  void Give(const std::string& currency, int64_t amount) {
    ServerTest::Give(anna, currency, amount);
  }
  // Gives the status code of the call instead of its parsed answer, for payloads that the server
  // refuses outright.
  int Status(const std::string& id, const std::string& payload) {
    return ServerTest::StatusOf(anna->client->RpcAsync(anna->session, id, payload));
  }

  /// The cells of the current step's minerals, as the status places them.
  std::vector<std::pair<int, int>> MineralCells() {
    // Asks afresh on each call, and needs a step whose chest is still unredeemed: with none left,
    // CurrentStep gives -1, which is no index into the steps.
    const Json status = Status();
    const int current = CurrentStep(status);
    std::vector<std::pair<int, int>> cells;
    static const std::map<std::string, std::pair<int, int>> sizes = {{"ruby", {1, 1}},
                                                                     {"sapphire", {2, 1}},
                                                                     {"emerald", {1, 2}},
                                                                     {"amethyst", {2, 2}},
                                                                     {"gold", {2, 3}}};
    for (const Json& mineral : status["steps"][current]["mineralsPosition"].Items()) {
      // A mineral's position is its corner with the lowest x and y. Gold at (1, 2) thus covers x 1
      // to 2 and y 2 to 4, six cells. An id absent from the table throws here.
      const auto [width, height] = sizes.at(mineral["id"].AsString());
      for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
          cells.emplace_back(mineral["position"]["x"].AsInt() + x,
                             mineral["position"]["y"].AsInt() + y);
        }
      }
    }
    return cells;
  }
  // A step that is fully dug stays the current one until its chest is redeemed; -1 means that
  // every chest has been.
  static int CurrentStep(const Json& status) {
    const auto& steps = status["steps"].Items();
    for (int i = 0; i < steps.Count(); ++i) {
      if (!steps[i]["chestRedeemed"].AsBool()) return i;
    }
    return -1;
  }
  /// Breaks every cell of the current step's minerals; the number of breaks.
  int DigStep() {
    // Each cell costs a pickaxe and may be broken once, so the balance must cover them all and
    // none may have been broken before.
    int breaks = 0;
    for (const auto& [x, y] : MineralCells()) {
      EXPECT_TRUE(Break(x, y)["success"].AsBool()) << x << "," << y;
      ++breaks;
    }
    return breaks;
  }
  void PlayMatch() {
    // The counter gives every match an id of its own, m1, m2 and so on, which its start and its
    // end share.
    const std::string matchId = Format("m{0}", ++matches_);
    ASSERT_TRUE(Rpc(anna, "StartMatch", Request(matchId, -1))["Confirm"].AsBool());
    Rpc(anna, "EndMatch", Request(matchId, 1));
  }

  Ref<TestUser> anna;

 private:
  static std::string Request(const std::string& matchId, int result) {
    Json matchResult = Json::Object({{"result", result}});
    // A start is sent with result -1 and carries neither team nor score; an end with result 1 adds
    // team 0 and the score 11 to 4.
    if (result >= 0) matchResult.Set("teamId", 0).Set("matchScore", Json::Array({11, 4}));
    return Json::Object(
               {{"matchConfigKey", "Table_1"}, {"matchId", matchId}, {"matchResult", matchResult}})
        .ToString();
  }

  int matches_ = 0;
};
TRESK_OVER_BOTH_TRANSPORTS(Digs);

TEST_P(Digs, AStepIsDugToItsChestWhichPaysOnceAndOpensTheNextStep) {
  const Json status = Status();
  ASSERT_TRUE(status["success"].AsBool());
  EXPECT_EQ(status["configType"], Json("newUsers")) << "anna joined after the dig began";
  ASSERT_EQ(status["steps"].Count(), 5);
  EXPECT_EQ(status["steps"][0]["gridDimension"], Json::Parse(R"({"x": 5, "y": 5})"));
  EXPECT_EQ(status["steps"][4]["gridDimension"], Json::Parse(R"({"x": 7, "y": 8})"));
  // The first three steps can be dug on the Monday; the fourth opens two days after it and the
  // fifth four days after.
  EXPECT_EQ(status["steps"][3]["startDate"], Json("2025-03-19T00:00:00.0000000Z"));
  EXPECT_EQ(status["steps"][4]["startDate"], Json("2025-03-21T00:00:00.0000000Z"));
  EXPECT_EQ(Pickaxes(), 10);
  EXPECT_EQ(Status()["steps"], status["steps"]) << "the grid is dealt once";

  const auto coins = Balance(anna, "coins");
  EXPECT_FALSE(Redeem()["Redeemed"].AsBool()) << "nothing is found yet";
  const int breaks = DigStep();
  EXPECT_EQ(Pickaxes(), 10 - breaks);
  const Json dug = Status();
  for (const Json& mineral : dug["steps"][0]["mineralsPosition"].Items()) {
    EXPECT_EQ(mineral["state"], Json("Found"));
  }
  EXPECT_FALSE(Break(0, 0)["success"].AsBool()) << "a found step waits for its chest";

  const Json redeemed = Redeem();
  EXPECT_TRUE(redeemed["Redeemed"].AsBool());
  EXPECT_EQ(Balance(anna, "coins"), coins + 500);
  // The current step is now the second, so this asks for a chest whose minerals are still hidden,
  // and the coins must not move.
  EXPECT_FALSE(Redeem()["Redeemed"].AsBool()) << "the next step is not dug";
  EXPECT_EQ(Balance(anna, "coins"), coins + 500);
  EXPECT_EQ(CurrentStep(Status()), 1);

  const Json hub = Rpc(anna, "Minigames_GetStatus")["status"];
  const Json* dig = nullptr;
  for (const Json& entry : hub.Items()) {
    if (entry["id"] == Json("pickaxe")) dig = &entry;
  }
  ASSERT_TRUE(dig);
  // The hub counts chests: one redeemed out of the five steps.
  EXPECT_EQ((*dig)["targetValue"], Json(5));
  EXPECT_EQ((*dig)["currentValue"], Json(1));
  EXPECT_EQ((*dig)["prizes"][0]["value"], Json(1000));
}

TEST_P(Digs, AHostileBreakIsRefusedAndSpendsNothing) {
  Status();
  // Breaks the cell that the last payload below names again. The balance is read after it, so its
  // cost is not mistaken for that of a refusal.
  Break(2, 2);
  const int64_t before = Pickaxes();
  // In turn: a missing y, a negative x, an x just past the first grid's 0 to 4, a y far outside,
  // and a cell already broken.
  for (const char* payload : {R"({"x": 1})", R"({"x": -1, "y": 0})", R"({"x": 5, "y": 0})",
                              R"({"x": 0, "y": 99})", R"({"x": 2, "y": 2})"}) {
    const Json answer = Rpc(anna, "Pickaxe_BreakBlock", payload);
    EXPECT_FALSE(answer["success"].AsBool()) << payload;
    EXPECT_GT(answer["errorCode"].AsInt(), 0) << payload;
  }
  // Values that are no whole number of int size fail the call itself, where the ones above got an
  // answer with an error code.
  for (const char* payload :
       {R"({"x": "1", "y": 0})", R"({"x": 1.5, "y": 0})", R"({"x": 1e12, "y": 0})"}) {
    EXPECT_EQ(Status("Pickaxe_BreakBlock", payload), 400) << payload;
  }
  EXPECT_EQ(Pickaxes(), before);

  Give("pickaxe", -before);
  EXPECT_EQ(Break(0, 0)["errorCode"], Json(5)) << "no pickaxe";
  EXPECT_EQ(Pickaxes(), 0);
  EXPECT_FALSE(Rpc(anna, "Pickaxe_VideoRedeem")["success"].AsBool()) << "no match was played";
}

TEST_P(Digs, MatchesPayAPickaxeEveryThirdAndAVideoOnceAfterThree) {
  Status();
  Give("coins", 10'000);
  PlayMatch();
  PlayMatch();
  EXPECT_FALSE(Rpc(anna, "Pickaxe_VideoRedeem")["success"].AsBool());
  PlayMatch();
  // Ten pickaxes from the start and one for the third match; the video below adds two more, making
  // 13.
  EXPECT_EQ(Pickaxes(), 11);
  EXPECT_EQ(Status()["rewardVideoMatchesDone"], Json(3));
  EXPECT_TRUE(Rpc(anna, "Pickaxe_VideoRedeem")["success"].AsBool());
  EXPECT_EQ(Pickaxes(), 13);
  EXPECT_FALSE(Rpc(anna, "Pickaxe_VideoRedeem")["success"].AsBool()) << "once";
  EXPECT_EQ(Pickaxes(), 13);
  EXPECT_EQ(Status()["rewardVideoMatchesDone"], Json(0));
}

TEST_P(Digs, AClosedStepWaitsForItsDayAndTheNextDigStartsFresh) {
  Status();
  Give("pickaxe", 200);
  for (int step = 0; step < 3; ++step) {
    DigStep();
    ASSERT_TRUE(Redeem()["Redeemed"].AsBool());
  }
  EXPECT_EQ(Break(0, 0)["errorCode"], Json(2)) << "the fourth step opens on the third day";
  EXPECT_FALSE(Redeem()["Redeemed"].AsBool());
  // Wednesday the 19th at ten, past the midnight at which the fourth step opens.
  Clock::Jump(TimeSpan::FromDays(2));
  EXPECT_TRUE(Break(0, 0)["success"].AsBool());

  Clock::Jump(TimeSpan::FromDays(12));  // the next dig's Monday
  const Json fresh = Status();
  EXPECT_EQ(CurrentStep(fresh), 0);
  EXPECT_EQ(fresh["configType"], Json("oldUsers")) << "anna was there before it began";
  EXPECT_EQ(fresh["steps"][0]["brokenBlocks"].Count(), 0);
  EXPECT_EQ(fresh["dateRange"]["start"], Json("2025-03-31T00:00:00.0000000Z"));

  Clock::Jump(TimeSpan::FromDays(7));  // between two digs
  EXPECT_FALSE(Status().Contains("steps"));
  EXPECT_FALSE(Break(0, 0)["success"].AsBool());
}

// A day back into a dig that has closed, and a week on: it is not dealt again, so neither its
// first pickaxes nor its chests are paid twice.
TEST_P(Digs, ADigThatClosedIsNotDealtAgainWhenTheClockGoesADayBackAndAWeekOn) {
  Status();
  Give("pickaxe", 200);
  DigStep();
  ASSERT_TRUE(Redeem()["Redeemed"].AsBool());
  const int64_t pickaxes = Pickaxes();
  const int64_t coins = Balance(anna, "coins");
  Clock::Jump(TimeSpan::FromDays(7));  // Monday: the dig has closed
  EXPECT_FALSE(Status().Contains("steps"));
  // Back to Sunday the 23rd, a day inside the dig's own dates.
  Clock::SetUtcTicks(DateTime::UtcNow().AddDays(-1).Ticks());
  EXPECT_FALSE(Status().Contains("steps")) << "a closed dig stays closed";
  EXPECT_FALSE(Redeem()["Redeemed"].AsBool());
  EXPECT_FALSE(Break(0, 0)["success"].AsBool());
  // Sunday the 30th, one day before the next dig, so any pickaxes paid now could come only from
  // the closed one.
  Clock::Jump(TimeSpan::FromDays(7));
  Status();
  EXPECT_EQ(Pickaxes(), pickaxes);
  EXPECT_EQ(Balance(anna, "coins"), coins);
}

}  // namespace
}  // namespace tresk::server
