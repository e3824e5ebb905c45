/*
 * Exercises the calls of a player's first run: recording steps, storing the tutorial's flow step,
 * and collecting the tutorial rewards, the welcome gift and the skip. Tests sign in players of
 * their own, send requests through Rpc or the fixture's Redeem, and check the answers together
 * with the balances or user data that the server then holds. Rewards are measured as differences
 * from an opening balance, so the order is to read balances first and redeem afterwards.
 */
#include "server/core/call.h"
#include "server/players/player.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

class FirstRunCalls : public ServerTest {
 protected:
  // An empty `data` leaves the field out of the request altogether, instead of sending an empty
  // string.
  Json Redeem(const Ref<TestUser>& user, std::string_view reward, std::string_view data = "") {
    Json request = Json::Object({{"reward", reward}});
    if (!data.empty()) request.Set("data", data);
    return Rpc(user, "RedeemReward", request.ToString());
  }
};
TRESK_OVER_BOTH_TRANSPORTS(FirstRunCalls);

TEST_P(FirstRunCalls, StepsAreAddedOnceEachAndKeptApartByPlayer) {
  const auto anna = SignIn("anna");
  const auto bruno = SignIn("bruno");
  EXPECT_EQ(Rpc(anna, "Ftue_GetFtueUser")["ftueSteps"].Count(), 0);
  EXPECT_TRUE(
      Rpc(anna, "Ftue_SetFtueStep", R"({"stepId": "WELCOME_HOME_FTUE_00"})")["result"].AsBool());
  Rpc(anna, "Ftue_SetFtueStep", R"({"stepId": "WELCOME_HOME_FTUE_00"})");
  // The list mixes a new step with a known one. It is accepted whole, and only "A" is added,
  // behind the step recorded first.
  EXPECT_TRUE(
      Rpc(anna, "Ftue_SetMultipleFtueStep", R"({"steps": ["A", "WELCOME_HOME_FTUE_00"]})")["result"]
          .AsBool());
  EXPECT_EQ(Rpc(anna, "Ftue_GetFtueUser")["ftueSteps"].ToString(),
            R"(["WELCOME_HOME_FTUE_00","A"])");
  EXPECT_EQ(Rpc(bruno, "Ftue_GetFtueUser")["ftueSteps"].Count(), 0);

  for (const char* bad : {R"({"stepId": ""})", R"({"stepId": 3})", R"({})"}) {
    EXPECT_ANY_THROW(Rpc(anna, "Ftue_SetFtueStep", bad)) << bad;
  }
  EXPECT_ANY_THROW(Rpc(anna, "Ftue_SetMultipleFtueStep", R"({"steps": "A"})"));
  EXPECT_ANY_THROW(
      Rpc(anna, "Ftue_SetFtueStep", Json::Object({{"stepId", std::string(65, 'x')}}).ToString()));
}

TEST_P(FirstRunCalls, TheFlowStepIsUserDataWithinBounds) {
  const auto anna = SignIn("anna");
  Rpc(anna, "Tutorial_SetFlowStep", R"({"step": 4})");
  EXPECT_EQ(Data(anna, "flowStep"), "4");
  EXPECT_ANY_THROW(Rpc(anna, "Tutorial_SetFlowStep", R"({"step": -1})"));
  EXPECT_ANY_THROW(Rpc(anna, "Tutorial_SetFlowStep", R"({"step": 1000})"));
  // Neither refused value, below or above the range, has replaced the 4.
  EXPECT_EQ(Data(anna, "flowStep"), "4");
}

TEST_P(FirstRunCalls, EachTutorialRewardAndTheGiftPayOnce) {
  const auto anna = SignIn("anna");
  const int64_t coins = Balance(anna, "coins");
  const int64_t tokens = Balance(anna, "tokens");
  struct Case {
    const char* id;
    int64_t coins, tokens;
  };
  // Together these give 500 + 1000 + 2000 = 3500 coins and 0 + 2 + 5 = 7 tokens, the sums checked
  // after the loop.
  for (const Case& tutorial :
       {Case{"tutorial_completed_01", 500, 0}, Case{"tutorial_completed_02", 1000, 2},
        Case{"tutorial_completed_03", 2000, 5}}) {
    SCOPED_TRACE(tutorial.id);
    const Json first = Redeem(anna, "TutorialReward", tutorial.id);
    EXPECT_TRUE(first["Redeemed"].AsBool());
    EXPECT_EQ(first["Data"]["prizes"][0]["value"].AsInt64(), tutorial.coins);
    // A reward already taken is an ordinary answer with Redeemed false, whereas the unknown id
    // below is an error.
    EXPECT_FALSE(Redeem(anna, "TutorialReward", tutorial.id)["Redeemed"].AsBool());
  }
  EXPECT_ANY_THROW(Redeem(anna, "TutorialReward", "tutorial_completed_04"));
  EXPECT_EQ(Balance(anna, "coins"), coins + 3500);
  EXPECT_EQ(Balance(anna, "tokens"), tokens + 7);

  // The welcome gift of the road without tutorials pays what the three tutorials pay.
  const auto bruno = SignIn("bruno");
  const Json gift = Redeem(bruno, "Tutorial2023Reward");
  EXPECT_TRUE(gift["Redeemed"].AsBool());
  EXPECT_EQ(gift["Data"].ToString(),
            R"([{"type":"Coins","value":3500},{"type":"Tokens","value":7}])");
  EXPECT_FALSE(Redeem(bruno, "Tutorial2023Reward")["Redeemed"].AsBool());
  // Anna's opening balance serves for Bruno's too, so this line needs new accounts to start with
  // equal coins.
  EXPECT_EQ(Balance(bruno, "coins"), coins + 3500);
}

TEST_P(FirstRunCalls, OnlyTheFirstRoadTakenPaysAndTheSkipEndsIt) {
  // The steps that a player takes, in order, and what they pay together: at most what one road
  // pays, whatever a client asks for after it.
  struct Case {
    std::vector<std::string> steps;
    int64_t coins, tokens;
  };
  // A skip pays 500 coins and no tokens, unless a road was already finished. So t1 then skip gives
  // 500 + 500 = 1000, and t1, t2, skip gives 500 + 1000 + 500 = 2000 with the 2 tokens of t2; the
  // second skip and the later t3 add nothing.
  const std::vector<Case> cases = {
      {{"t1", "t2", "t3", "gift", "skip"}, 3500, 7}, {{"gift", "t1", "t2", "t3", "skip"}, 3500, 7},
      {{"skip", "gift", "t1", "t2", "t3"}, 500, 0},  {{"t1", "skip", "t2", "t3", "gift"}, 1000, 0},
      {{"t1", "t2", "skip", "skip", "t3"}, 2000, 2},
  };
  int n = 0;
  for (const Case& road : cases) {
    const auto player = SignIn("player-" + ToText(n++));
    const int64_t coins = Balance(player, "coins");
    const int64_t tokens = Balance(player, "tokens");
    std::string trace;
    for (const auto& step : road.steps) {
      trace += step + " ";
      if (step == "skip") {
        EXPECT_TRUE(Rpc(player, "Tutorial_Skip")["result"].AsBool());
      } else if (step == "gift") {
        // The answer is ignored here and below, since some of these steps are meant to be refused;
        // the balances decide.
        Redeem(player, "Tutorial2023Reward");
      } else {
        // For "t2", substr(1) is "2", which makes "tutorial_completed_02".
        Redeem(player, "TutorialReward", "tutorial_completed_0" + step.substr(1));
      }
    }
    SCOPED_TRACE(trace);
    EXPECT_EQ(Balance(player, "coins"), coins + road.coins);
    EXPECT_EQ(Balance(player, "tokens"), tokens + road.tokens);
  }
  const auto carla = SignIn("carla");
  Redeem(carla, "Tutorial2023Reward");
  EXPECT_EQ(Rpc(carla, "Tutorial_Skip")["prizes"]["coins"].AsInt(), 0) << "it tells what it paid";
}

TEST_P(FirstRunCalls, AMarkIsTakenOnceAndARewardThatPaysIsNeverTakenForAMark) {
  const auto anna = SignIn("anna");
  EXPECT_TRUE(Redeem(anna, "Presented_Baize")["Redeemed"].AsBool());
  EXPECT_FALSE(Redeem(anna, "Presented_Baize")["Redeemed"].AsBool());
  // Its handler reads its data, which a mark has none of.
  const Json request = Json::Object({{"reward", "MilestonesReward"}});
  // Rpc throws on a refusal, so the call is sent directly to compare its status.
  EXPECT_EQ(StatusOf(anna->socket->RpcAsync("RedeemReward", request.ToString())), 400);
}

}  // namespace
}  // namespace tresk::server
