/*
 * Drives the club chest through a round: members' matches add points to one shared total while the
 * chest is in play, and at the weekend a member with enough points of their own opens it once. The
 * fixture fixes the UTC clock on a Monday before anyone signs in, and the tests move it by hand,
 * so the weekday and the order of steps decide what an RPC answers. Points come from finished
 * matches or straight from the chest's own function, and the checks read them back through the
 * status, the quick counts and the coin balance.
 */
#include "server/competitions/club_chest/club_chest.h"
#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "server/notifications/notifications.h"
#include "server/players/player.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

constexpr int kWon = 1, kDraw = 0;

/// anna and bruno in one club, carla in none, on the shipped chest: played Monday to Friday,
/// opened at the weekend, 10 points a win and 4 a draw, 50 to open one's chest.
class ClubChests : public ServerTest {
 public:
  void SetUp() override {
    // Set before the base set-up and the sign-ins, so that all they do already falls on a day of
    // play.
    Clock::SetUtcTicks(Utc("2025-03-03T10:00:00Z").Ticks());  // a Monday
    ServerTest::SetUp();
    anna = SignIn("anna"), bruno = SignIn("bruno"), carla = SignIn("carla");
    for (const auto& user : {anna, bruno, carla}) {
      // Enough for the purchases below without further gifts: carla later founds a club of her own
      // and anna buys the booster.
      server.Run(user->Id(), [](Call& call) {
        Player(call).Add("coins", 100'000);
        Player(call).Add("tokens", 1'000);
      });
    }
    clubId = NewClub(anna, Json::Object({{"name", "I Lupi"}}));
    ASSERT_FALSE(clubId.empty());
    JoinClub(bruno, clubId);
  }

  /// A match against bots at "Table_1"; the answer of "EndMatch".
  Json Play(const Ref<TestUser>& user, int result) {
    // A new id for each match, m1, m2 and so on, shared by its start and its end; the counter
    // begins again with each test's fixture.
    const std::string matchId = Format("m{0}", ++matches_);
    EXPECT_TRUE(StartMatch(user, "Table_1", matchId));
    return EndMatch(user, "Table_1", matchId, result);
  }
  Json Status(const Ref<TestUser>& user) { return Rpc(user, "ClubChest_GetStatus"); }
  Json Redeem(const Ref<TestUser>& user) {
    return Rpc(user, "RedeemReward", R"({"reward": "ClubChestReward"})");
  }
  int Quick(const Ref<TestUser>& user, const std::string& type) { return QuickCount(user, type); }

  Ref<TestUser> anna, bruno, carla;
  std::string clubId;

 private:
  int matches_ = 0;
};
TRESK_OVER_BOTH_TRANSPORTS(ClubChests);

TEST_P(ClubChests, MembersMatchesFillTheClubsChestAndEachOverTheThresholdOpensOne) {
  EXPECT_EQ(Play(anna, kWon)["teamEventV2Points"],
            Json::Parse(R"({"booster": false, "points": 10})"));
  EXPECT_EQ(Play(bruno, kDraw)["teamEventV2Points"]["points"], Json(4));
  EXPECT_TRUE(Play(carla, kWon)["teamEventV2Points"].IsNull()) << "no club, no chest";
  // Nine more wins bring anna to 10 + 9 * 10 = 100 and the club, with bruno's 4, to 104. The first
  // level takes 100, which leaves 4 of the 200 that the next one asks.
  for (int i = 0; i < 9; ++i) Play(anna, kWon);

  Json status = Status(bruno);
  EXPECT_TRUE(status["eventAvailable"].AsBool());
  EXPECT_EQ(status["team"]["points"], Json(104));
  EXPECT_EQ(status["team"]["level"], Json(1));
  EXPECT_EQ(status["team"]["levelCurrPoints"], Json(4));
  EXPECT_EQ(status["team"]["levelMaxPoints"], Json(200));
  EXPECT_EQ(status["team"]["members"].Count(), 2);
  EXPECT_EQ(status["team"]["members"][0]["points"], Json(100));
  EXPECT_EQ(status["player"]["playerRedeemThreshold"], Json(50));
  EXPECT_EQ(status["config"]["levels"].Count(), 10);
  EXPECT_FALSE(Status(carla)["eventAvailable"].AsBool());

  EXPECT_FALSE(Redeem(anna)["Redeemed"].AsBool()) << "still played";
  Clock::SetUtcTicks(Utc("2025-03-08T10:00:00Z").Ticks());  // Saturday
  // A win at the weekend adds nothing, so the total that sets the level stays at 104.
  EXPECT_TRUE(Play(anna, kWon)["teamEventV2Points"].IsNull()) << "the chest is closed";
  EXPECT_EQ(Quick(anna, "TeamEventRedeemable"), 1);
  EXPECT_EQ(Quick(bruno, "TeamEventRedeemable"), 0);
  // Read after the Saturday match, so that whatever the match itself paid stays out of the
  // difference.
  const int64_t coins = Balance(anna, "coins");
  const Json chest = Redeem(anna);
  EXPECT_TRUE(chest["Redeemed"].AsBool());
  EXPECT_EQ(Balance(anna, "coins") - coins, 500) << "the first level's chest";
  EXPECT_FALSE(Redeem(anna)["Redeemed"].AsBool()) << "a double redeem";
  EXPECT_EQ(Balance(anna, "coins") - coins, 500);
  EXPECT_TRUE(Status(anna)["player"]["redeemed"].AsBool());
  EXPECT_EQ(Quick(anna, "TeamEventRedeemable"), 0);
  EXPECT_FALSE(Redeem(bruno)["Redeemed"].AsBool()) << "under the threshold";
  EXPECT_FALSE(Redeem(carla)["Redeemed"].AsBool()) << "another club's chest";

  Clock::SetUtcTicks(Utc("2025-03-10T10:00:00Z").Ticks());  // the next Monday
  EXPECT_EQ(Status(anna)["team"]["points"], Json(0));
}

// Anna opens her chest at the weekend; Bruno, over the threshold too, never does. Once the round
// has closed, with the clock a day back into its weekend and then a week on, neither is paid
// again.
TEST_P(ClubChests, ARoundClosesOnceAndPaysNoChestAfterItWhenTheClockGoesOnAndBack) {
  // Five wins make exactly the 50 that opens a chest, so the threshold itself counts as reached;
  // together the two bring the club to 100, just the first level.
  for (int i = 0; i < 5; ++i) Play(anna, kWon);
  for (int i = 0; i < 5; ++i) Play(bruno, kWon);
  Clock::SetUtcTicks(Utc("2025-03-08T10:00:00Z").Ticks());  // Saturday
  const int64_t annas = Balance(anna, "coins"), brunos = Balance(bruno, "coins");
  ASSERT_TRUE(Redeem(anna)["Redeemed"].AsBool());
  const int64_t paid = Balance(anna, "coins") - annas;
  EXPECT_GT(paid, 0);
  // The order matters: first the next round's Monday, then the closed round's own Sunday, a day on
  // which chests are opened, then the Sunday of a round in which nobody scored.
  for (const char* moment :
       {"2025-03-10T10:00:00Z", "2025-03-09T10:00:00Z", "2025-03-16T10:00:00Z"}) {
    Clock::SetUtcTicks(Utc(moment).Ticks());
    Status(anna);
    EXPECT_FALSE(Redeem(anna)["Redeemed"].AsBool()) << moment;
    EXPECT_FALSE(Redeem(bruno)["Redeemed"].AsBool()) << moment << ": the closed round's chest";
    EXPECT_EQ(Balance(anna, "coins") - annas, paid) << moment;
    EXPECT_EQ(Balance(bruno, "coins"), brunos) << moment;
  }
  Clock::SetUtcTicks(Utc("2025-03-17T10:00:00Z").Ticks());
  EXPECT_EQ(Status(anna)["team"]["points"], Json(0)) << "the next round starts from nothing";
}

TEST_P(ClubChests, TheBoosterDoublesAMembersPointsAndOtherFeaturesAddTheirOwn) {
  EXPECT_EQ(Quick(anna, "TeamEventStarted"), 1);
  ASSERT_TRUE(Buy(anna, "club_chest_booster"));
  EXPECT_TRUE(Status(anna)["player"]["booster"].AsBool());
  EXPECT_EQ(Play(anna, kWon)["teamEventV2Points"],
            Json::Parse(R"({"booster": true, "points": 20})"));

  Json added;
  // Run makes the call as the given user, without a match. Carla's answer overwrites bruno's, so
  // the null checked last is her own; the club ends with 20 + 15 = 35.
  server.Run(bruno->Id(), [&](Call& call) {
    added = club_chest::AddTeamEventV2Points(call, call.UserId(), 15);
  });
  EXPECT_EQ(added, Json::Parse(R"({"booster": false, "points": 15})"));
  server.Run(carla->Id(), [&](Call& call) {
    added = club_chest::AddTeamEventV2Points(call, call.UserId(), 15);
  });
  EXPECT_TRUE(added.IsNull());
  EXPECT_EQ(Status(anna)["team"]["points"], Json(35));
}

TEST_P(ClubChests, ABoosterStartedAsThePlayEndsIsRefusedAtItsLateGrantBeforeItsCharge) {
  Clock::SetUtcTicks(Utc("2025-03-07T23:59:00Z").Ticks());  // the play's last minute
  const std::string transaction = StartPurchase(anna, "club_chest_booster");
  ASSERT_FALSE(transaction.empty());
  // Two minutes take the purchase from Friday into Saturday. Its start was accepted, as the
  // transaction shows, so the refusal has to come from a second check when the grant arrives.
  Clock::SetUtcTicks(Utc("2025-03-08T00:01:00Z").Ticks());
  EXPECT_TRUE(RefusedWithNothingCharged(anna, transaction)) << "no event plays to take it";
}

TEST_P(ClubChests, TheClubsThatFillTheTopMeetOnTheBoardAndItsFirstOpensTheBonusChest) {
  const Json created =
      Rpc(carla, "Club_Create",
          Json::Object(
              {{"data",
                Json::Object(
                    {{"name", "Le Volpi"}, {"description", ""}, {"open", true}, {"logo", ""}})}})
              .ToString());
  ASSERT_EQ(created["operationCompleted"], true) << created.ToString();
  Json status = Status(anna);
  EXPECT_TRUE(status["leaderboard"]["leaderboardTop"].Count() == 0) << "nobody at the top yet";
  // Adds points without playing matches, since the top level would take more than a thousand wins.
  const auto add = [&](const Ref<TestUser>& user, int points) {
    server.Run(user->Id(),
               [&](Call& call) { club_chest::AddTeamEventV2Points(call, call.UserId(), points); });
  };
  add(anna, 12'250);  // just the top level
  add(carla, 12'300);
  // Points go on counting above the top level: 12,250 + 49 = 12,299, one behind carla's 12,300,
  // which puts anna's club second.
  add(bruno, 49);
  status = Status(anna);
  EXPECT_EQ(status["team"]["level"], Json(10));
  const Json& top = status["leaderboard"]["leaderboardTop"];
  ASSERT_EQ(top.Count(), 2);
  EXPECT_EQ(top[0]["teamData"]["name"], Json("Le Volpi"));
  EXPECT_EQ(top[1]["clubId"], Json(clubId));
  EXPECT_EQ(status["leaderboard"]["myClubEntry"]["rank"], Json(2));

  Clock::SetUtcTicks(Utc("2025-03-09T10:00:00Z").Ticks());  // Sunday
  const int64_t coins = Balance(carla, "coins");
  EXPECT_TRUE(Redeem(carla)["Redeemed"].AsBool());
  EXPECT_EQ(Balance(carla, "coins") - coins, 40'000) << "the chest above the top";
  EXPECT_FALSE(Redeem(bruno)["Redeemed"].AsBool()) << "one point short";
}

}  // namespace
}  // namespace tresk::server
