#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "support/journey/player.h"
#include "support/journey/server_process.h"

namespace tresk {
namespace {

/// A newcomer with three token cards.
class TombolaDraws : public testing::Test {
 public:
  TombolaDraws() {
    server.Kill();
    const std::string newPlayer = ReadFile(
        JoinPath(ExecutableDirectory(), "../assets/server/config/players/new_player.json"));
    server.WriteConfig("new_player.json", Replace(newPlayer, R"("coins": 1000,)",
                                                  R"("coins": 1000, "tombola.tokenCard": 3,)"));
    server.Start();
    anna.StartAtHome();
    anna.Do("patience 900");
  }

  Json Call(const std::string& id, const std::string& payload = R"({})") {
    return Json::Parse(anna.Do(Format("call {0} {1}", id, payload))["answer"].AsString());
  }
  int64_t TokenCards() { return ParseInt64(anna.Text("tombola_tokenCard/Row/Text/Held/Balance")); }
  /// Through the hub to the token cards' quantity, down to two, and into the waiting room.
  void JoinWithTwoTokenCards() {
    anna.Tap("MetaGamesButton");
    anna.WaitFor("MetagamesPanel");
    anna.Step(1);
    anna.Tap("tombola/Column/Play");
    anna.WaitFor("JoinTombolaPanel");
    anna.Step(2);
    EXPECT_EQ(TokenCards(), 3);
    anna.Shot("/tmp/tombola_join.png");
    anna.Tap("Play_tombola_tokenCard");
    anna.WaitFor("TombolaSelectCardQuantityPanel");
    anna.Step(1);
    anna.Tap("Less");
    EXPECT_EQ(anna.Text("Quantity/Value"), "2");
    anna.Tap("TombolaSelectCardQuantityPanel/Screen/Card/Play");
    anna.WaitFor("WaitingTombolaPanel");
    anna.Step(1);
    anna.Shot("/tmp/tombola_waiting.png");
  }

  ServerProcess server;
  Player anna{{.server = server.Address()}};
};

TEST_F(TombolaDraws, ADrawTakesTwoCardsAndItsRedeemPaysOnce) {
  JoinWithTwoTokenCards();
  anna.Skip(TimeSpan::FromMinutes(5));
  anna.WaitFor("TombolaPanel");
  anna.Step(5);
  anna.Shot("/tmp/tombola_draw.png");
  anna.WaitFor("TombolaEndGame");
  anna.Step(2);
  anna.Shot("/tmp/tombola_end.png");
  const int64_t golden = Call("Tombola_GetStatus")["golden"].AsInt64();
  anna.Tap("Redeem");
  anna.WaitFor("JoinTombolaPanel");
  anna.Step(2);
  EXPECT_EQ(TokenCards(), 1) << "two cards played";
  const Json status = Call("Tombola_GetStatus");
  EXPECT_GE(status["golden"].AsInt64(), golden) << "the golden numbers, once redeemed";
  EXPECT_TRUE(status["unredeemed"].IsNull()) << "nothing left to redeem";
}

TEST_F(TombolaDraws, ARedeemThatFailsIsOfferedAtHomeAfterARestartAndPaidOnce) {
  JoinWithTwoTokenCards();
  anna.Skip(TimeSpan::FromMinutes(5));
  anna.WaitFor("TombolaEndGame");
  anna.Step(2);
  const std::string start = Call("Tombola_GetStatus")["unredeemed"]["startTime"].AsString();
  ASSERT_FALSE(start.empty());
  anna.Expect("RpcAsync(Tombola_Redeem)");
  anna.Expect("Cannot connect to destination host");
  anna.Do("fail Tombola_Redeem 1");
  anna.Tap("Redeem");
  anna.WaitFor("TombolaCannotRedeemPopup");
  anna.Step(1);
  anna.Shot("/tmp/tombola_cannot_redeem.png");
  anna.Kill();

  anna.StartAtHome();
  anna.WaitFor("TombolaRecoverRewardsPopup");
  anna.Step(1);
  anna.Shot("/tmp/tombola_recover.png");
  anna.Tap("Ok");
  anna.WaitUntilGone("TombolaRecoverRewardsPopup");
  anna.Step(2);
  EXPECT_TRUE(Call("Tombola_GetStatus")["unredeemed"].IsNull()) << "paid";
  EXPECT_EQ(Call("Tombola_Redeem", Format(R"({{"startTimeAt":"{0}"}})", start))["Redeemed"],
            Json(false))
      << "once";
}

TEST_F(TombolaDraws, ADrawWhoseAnswerIsLostIsOfferedAtTheNextHomeEntry) {
  JoinWithTwoTokenCards();
  anna.Expect("Request timeout");
  anna.Expect("RpcAsync(Tombola_Play)");
  anna.Expect("CancelledByTimeout");
  anna.Do("lose Tombola_Play");
  anna.Skip(TimeSpan::FromMinutes(5));
  anna.Step(35);
  anna.Do("heal");
  EXPECT_FALSE(anna.Sees("TombolaPanel"));
  const Json lost = Call("Tombola_GetStatus")["unredeemed"];
  ASSERT_FALSE(lost.IsNull()) << "the server played the draw";
  anna.Do("open New Home");
  anna.WaitFor("TombolaRecoverRewardsPopup");
  anna.Step(1);
  anna.Tap("Ok");
  anna.WaitUntilGone("TombolaRecoverRewardsPopup");
  anna.Step(2);
  EXPECT_TRUE(Call("Tombola_GetStatus")["unredeemed"].IsNull()) << "paid once";
}

}  // namespace
}  // namespace tresk
