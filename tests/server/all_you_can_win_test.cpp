/*
 * Plays the climb event by the calls a client makes and follows the player's step and balances.
 * Play starts and ends one match: a win raises currentStep, and a loss above the foot sets
 * lastStepLost, which blocks further starts until Aycw_Continue uses up a bought continue. Redeem
 * pays what the checkpoints passed so far hold. Below the top it returns the climb to the foot,
 * while at the top it marks the climb redeemed until Aycw_Reset. The later tests move the clock
 * around the round to see what is open, paid or refused at each hour.
 */
#include <gmock/gmock.h>

#include "platform/base/clock.h"
#include "server/players/player.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

// These are the result codes that a finished match reports. Start sends -1 instead, for a match
// without a result yet.
constexpr int kWon = 1, kLost = 2;

/// The climb of the shipped configuration: checkpoints at 3, 6 and 10, played from Friday to
/// Monday and shown from Thursday noon to Monday noon.
class Climbs : public ServerTest {
 public:
  void SetUp() override {
    Clock::SetUtcTicks(Utc("2025-03-07T10:00:00Z").Ticks());  // a Friday
    ServerTest::SetUp();
    anna = SignIn("anna");
    // Starting a match costs coins, so the purse is filled well beyond what the longest test
    // needs.
    Give("coins", 100'000);
  }

  // This overload hides the one in ServerTest, so the call inside has to name the base class. The
  // same goes for Balance and StatusOf.
  void Give(const std::string& currency, int64_t amount) {
    ServerTest::Give(anna, currency, amount);
  }
  int64_t Balance(const std::string& currency) { return ServerTest::Balance(anna, currency); }

  /// Starts a match at the event's table; false if it is refused.
  bool Start(const std::string& matchId) {
    return Rpc(anna, "StartMatch", Request(matchId, -1))["Confirm"].AsBool();
  }
  /// A whole match: false if it is refused.
  bool Play(int result) {
    // The number goes up even when the start is refused, so no id is used for two attempts.
    const std::string matchId = Format("m{0}", ++matches_);
    if (!Start(matchId)) return false;
    Rpc(anna, "EndMatch", Request(matchId, result));
    return true;
  }
  Json PlayerData() { return Rpc(anna, "Aycw_GetStatus")["status"]["playerData"]; }
  int CurrentStep() { return PlayerData()["currentStep"].AsInt(); }
  Json Redeem() { return Rpc(anna, "RedeemReward", R"({"reward": "AYCWReward"})"); }
  int StatusOf(const std::string& id) {
    return ServerTest::StatusOf(anna->client->RpcAsync(anna->session, id, "{}"));
  }

  /// Ends a match, whether it was started or not; its answer's status.
  int End(const std::string& matchId, int result) {
    return ServerTest::StatusOf(
        anna->client->RpcAsync(anna->session, "EndMatch", Request(matchId, result)));
  }

  Ref<TestUser> anna;

 private:
  static std::string Request(const std::string& matchId, int result) {
    Json matchResult = Json::Object({{"result", result}});
    // A negative result sends nothing else. A finished match adds team 0 and the score with that
    // team first: 11 to 4 for a win, 4 to 11 for a loss.
    if (result >= 0) {
      matchResult.Set("teamId", 0)
          .Set("matchScore", result == kWon ? Json::Array({11, 4}) : Json::Array({4, 11}));
    }
    return Json::Object({{"matchConfigKey", "Table_AYCW"},
                         {"matchId", matchId},
                         {"matchResult", matchResult}})
        .ToString();
  }

  int matches_ = 0;
};
TRESK_OVER_BOTH_TRANSPORTS(Climbs);

TEST_P(Climbs, WinsClimbALossWaitsForAContinueAndARedeemPaysTheInsuranceOnce) {
  const Json status = Rpc(anna, "Aycw_GetStatus")["status"];
  EXPECT_EQ(status["tableId"], Json("Table_AYCW"));
  EXPECT_EQ(status["checkpoints"].Count(), 3);
  // Entry 1 adds up the first two checkpoints: 500 and 1,500 coins make 2,000, and the 10 tokens
  // come from the second.
  EXPECT_EQ(status["checkpointsAggregated"][1]["prizes"],
            Json::Parse(R"([{"type": "Coins", "value": 2000}, {"type": "Tokens", "value": 10}])"));
  EXPECT_EQ(status["playerData"]["currentStep"], Json(0));

  ASSERT_TRUE(Play(kLost));
  EXPECT_FALSE(PlayerData()["lastStepLost"].AsBool()) << "a loss at the foot stops nothing";
  // Four wins pass the checkpoint at 3, so the climb holds a prize when the loss comes. The loss
  // itself leaves the step at 4.
  for (int win = 0; win < 4; ++win) ASSERT_TRUE(Play(kWon));
  ASSERT_TRUE(Play(kLost));
  EXPECT_EQ(CurrentStep(), 4);
  EXPECT_TRUE(PlayerData()["lastStepLost"].AsBool());

  const int64_t coins = Balance("coins");
  EXPECT_FALSE(Start("while lost")) << "refused before the table is charged";
  EXPECT_EQ(Balance("coins"), coins);
  EXPECT_EQ(StatusOf("Aycw_Continue"), 409) << "nothing bought to continue with";
  // The refused continue must leave the loss standing, or the climb would go on for nothing.
  EXPECT_TRUE(PlayerData()["lastStepLost"].AsBool());

  Give("aycw.continue", 1);
  const Json continued = Rpc(anna, "Aycw_Continue");
  EXPECT_FALSE(continued["status"]["playerData"]["lastStepLost"].AsBool());
  // Continuing uses up the one bought continue and clears the loss. The step stays, so the next
  // win leads to 5.
  EXPECT_EQ(Balance("aycw.continue"), 0);
  EXPECT_EQ(StatusOf("Aycw_Continue"), 409) << "no loss to continue from";
  ASSERT_TRUE(Play(kWon));
  EXPECT_EQ(CurrentStep(), 5);

  // Read after the last match, so that entry fees do not blur the difference.
  const int64_t before = Balance("coins");
  const Json redeemed = Redeem();
  EXPECT_TRUE(redeemed["Redeemed"].AsBool());
  // Step 5 lies between the checkpoints at 3 and 6, so the first one's 500 coins are paid and
  // nothing towards the second.
  EXPECT_EQ(redeemed["Data"]["prizes"], Json::Parse(R"([{"type": "Coins", "value": 500}])"));
  EXPECT_EQ(redeemed["Data"]["status"]["playerData"]["currentStep"], Json(0));
  EXPECT_EQ(Balance("coins") - before, 500);
  EXPECT_FALSE(Redeem()["Redeemed"].AsBool()) << "nothing held at the foot";
  EXPECT_EQ(Balance("coins") - before, 500);
}

TEST_P(Climbs, TheTopPaysTheFinalPrizeOnceAndARestartPaysNothing) {
  // Ten wins reach the last checkpoint, at 10.
  for (int win = 0; win < 10; ++win) ASSERT_TRUE(Play(kWon));
  EXPECT_FALSE(Play(kWon)) << "nothing above the top";
  // The castle shows the top goal's prizes, and the top pays what the climb holds there: the
  // goals' of 500, 1,500 and 10 tokens, and the castle's.
  const Json status = Rpc(anna, "Aycw_GetStatus")["status"];
  EXPECT_EQ(status["jackpotBoxPrizes"], status["checkpoints"][2]["prizes"]);
  const Json held = status["checkpointsAggregated"][2]["prizes"];
  // The three checkpoints add up to 500 + 1,500 + 3,000 = 5,000 coins and 10 + 25 = 35 tokens.
  EXPECT_EQ(held,
            Json::Parse(R"([{"type": "Coins", "value": 5000}, {"type": "Tokens", "value": 35}])"));
  const int64_t coins = Balance("coins"), tokens = Balance("tokens");
  const Json redeemed = Redeem();
  EXPECT_TRUE(redeemed["Redeemed"].AsBool());
  // Unlike a redeem further down, one at the top closes the climb: a second claim and a new match
  // are both refused until the reset.
  EXPECT_TRUE(redeemed["Data"]["status"]["playerData"]["redeemed"].AsBool());
  EXPECT_EQ(redeemed["Data"]["prizes"], held);
  EXPECT_EQ(Balance("coins") - coins, 500 + 1500 + 3000);
  EXPECT_EQ(Balance("tokens") - tokens, 10 + 25);
  EXPECT_FALSE(Redeem()["Redeemed"].AsBool());
  EXPECT_FALSE(Play(kWon)) << "redeemed";

  // The reset clears the step and the redeemed mark and pays nothing: the difference stays at
  // 5,000. After it the table opens again.
  const Json reset = Rpc(anna, "Aycw_Reset");
  EXPECT_EQ(reset["status"]["playerData"]["currentStep"], Json(0));
  EXPECT_FALSE(reset["status"]["playerData"]["redeemed"].AsBool());
  EXPECT_EQ(Balance("coins") - coins, 5000);
  EXPECT_TRUE(Play(kWon));
}

TEST_P(Climbs, TheTableOpensOnlyWhileTheRoundIsPlayed) {
  Clock::SetUtcTicks(Utc("2025-03-06T13:00:00Z").Ticks());  // shown, not yet played
  // The balance shows that a match refused before the round opens is not charged.
  const int64_t coins = Balance("coins");
  EXPECT_FALSE(Play(kWon));
  EXPECT_EQ(Balance("coins"), coins);
  EXPECT_EQ(CurrentStep(), 0);
  const Json listed = Rpc(anna, "OpenApp")["unifiedSpecialEvents"];
  ASSERT_GE(listed.Count(), 1);
  EXPECT_EQ(listed[0]["eventType"], Json("allYouCanWin"));
  // The id carries the Friday on which play begins, although it is still Thursday here.
  EXPECT_EQ(listed[0]["eventId"], Json("aycw_20250307"));
  EXPECT_EQ(listed[0]["customData"], Json("default"));

  // Eleven hours after 13:00 on Thursday it is midnight, and with the start of Friday the table
  // opens.
  Clock::Jump(TimeSpan::FromHours(11));
  EXPECT_TRUE(Play(kWon));
  EXPECT_EQ(CurrentStep(), 1);
}

TEST_P(Climbs, WhatIsHeldWhenTheRoundClosesIsPaidOnceAndTheNextRoundStartsAtTheFoot) {
  // Step 4 is past the first checkpoint, so 500 coins are held when the round closes.
  for (int win = 0; win < 4; ++win) ASSERT_TRUE(Play(kWon));
  const int64_t coins = Balance("coins");
  // Friday 10:00 plus 75 hours is Monday 13:00, an hour after the event stops being shown.
  Clock::Jump(TimeSpan::FromHours(75));  // Monday afternoon: no longer shown
  Step(2);
  // No redeem was sent: the held prize is paid by the server on its own once the round has closed.
  EXPECT_EQ(Balance("coins") - coins, 500);
  Clock::Jump(TimeSpan::FromDays(4));  // the next Friday
  Step(2);
  // Still 500 with the next round open, so the new round does not pay the old one's prize again.
  EXPECT_EQ(Balance("coins") - coins, 500);
  EXPECT_EQ(CurrentStep(), 0);
  EXPECT_FALSE(Redeem()["Redeemed"].AsBool());

  // The clock set back into the round that closed finds it closed.
  Clock::SetUtcTicks(Utc("2025-03-08T10:00:00Z").Ticks());
  EXPECT_FALSE(Play(kWon));
  EXPECT_FALSE(Redeem()["Redeemed"].AsBool());
  EXPECT_EQ(Balance("coins") - coins, 500);
}

TEST_P(Climbs, AClientThatEndsMatchesItNeverPlayedOrContinuesOutOfTimeGainsNothing) {
  // The answer's status is left aside, since what counts is that the step does not move.
  End("never-started", kWon);
  EXPECT_EQ(CurrentStep(), 0) << "a match that was not started";
  ASSERT_TRUE(Start("once"));
  End("once", kWon);
  // The same id is ended twice after one start, and the second report must add no step.
  End("once", kWon);
  EXPECT_EQ(CurrentStep(), 1) << "a match counted once";

  ASSERT_TRUE(Play(kWon));
  ASSERT_TRUE(Play(kLost));
  // With a loss to continue from and a continue in the purse, time is the one thing left that can
  // refuse the calls below.
  Give("aycw.continue", 1);
  // Monday morning: still shown, no longer played; then Monday afternoon, no longer shown.
  for (const char* when : {"2025-03-10T06:00:00Z", "2025-03-10T13:00:00Z"}) {
    Clock::SetUtcTicks(Utc(when).Ticks());
    EXPECT_EQ(StatusOf("Aycw_Continue"), 409) << when;
    EXPECT_EQ(Balance("aycw.continue"), 1) << "the continue is kept " << when;
  }
  // The clock still stands at Monday afternoon from the last pass of the loop.
  EXPECT_EQ(StatusOf("Aycw_Reset"), 409) << "nothing is shown to restart";
}

}  // namespace
}  // namespace tresk::server
