#include "server/core/call.h"
#include "server/players/player.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

class FirstRunCalls : public ServerTest {
 protected:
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
  EXPECT_EQ(Data(anna, "flowStep"), "4");
}

TEST_P(FirstRunCalls, TheSkipAndEachTutorialRewardPayOnce) {
  const auto anna = SignIn("anna");
  const int64_t coins = Balance(anna, "coins");
  const int64_t tokens = Balance(anna, "tokens");

  const Json skipped = Rpc(anna, "Tutorial_Skip");
  EXPECT_TRUE(skipped["result"].AsBool());
  EXPECT_EQ(skipped["prizes"]["coins"].AsInt(), 500);
  EXPECT_EQ(Rpc(anna, "Tutorial_Skip")["prizes"]["coins"].AsInt(), 0);
  EXPECT_EQ(Balance(anna, "coins"), coins + 500);

  struct Case {
    const char* id;
    int64_t coins, tokens;
  };
  int64_t paidCoins = 500, paidTokens = 0;
  for (const Case& tutorial :
       {Case{"tutorial_completed_01", 500, 0}, Case{"tutorial_completed_02", 1000, 2},
        Case{"tutorial_completed_03", 2000, 5}}) {
    SCOPED_TRACE(tutorial.id);
    const Json first = Redeem(anna, "TutorialReward", tutorial.id);
    EXPECT_TRUE(first["Redeemed"].AsBool());
    EXPECT_EQ(first["Data"]["prizes"][0]["value"].AsInt64(), tutorial.coins);
    EXPECT_FALSE(Redeem(anna, "TutorialReward", tutorial.id)["Redeemed"].AsBool());
    paidCoins += tutorial.coins;
    paidTokens += tutorial.tokens;
  }
  EXPECT_ANY_THROW(Redeem(anna, "TutorialReward", "tutorial_completed_04"));

  // The welcome gift of the road without tutorials pays what the three tutorials pay.
  const Json gift = Redeem(anna, "Tutorial2023Reward");
  EXPECT_TRUE(gift["Redeemed"].AsBool());
  EXPECT_EQ(gift["Data"].ToString(),
            R"([{"type":"Coins","value":3500},{"type":"Tokens","value":7}])");
  EXPECT_FALSE(Redeem(anna, "Tutorial2023Reward")["Redeemed"].AsBool());
  EXPECT_EQ(Balance(anna, "coins"), coins + paidCoins + 3500);
  EXPECT_EQ(Balance(anna, "tokens"), tokens + paidTokens + 7);
}

}  // namespace
}  // namespace tresk::server
