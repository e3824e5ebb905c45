/*
 * Drives token donations between club members through RPC calls and checks both the replies and
 * the balances. SetUp signs in three users, lets one found a club and a second join it, and leaves
 * the third outside for the refusals. A donation goes in steps: the sender pays, the receiver is
 * notified with an id, and redeeming by that id credits him. The tests share the fixture's users
 * and club id, and jump the clock forward to get past cooldowns and into a new day.
 */
#include "platform/base/clock.h"
#include "server/core/call.h"
#include "server/players/player.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

/// Anna and Bruno in one club, Carla outside it.
class Donations : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    anna = SignIn("anna"), bruno = SignIn("bruno"), carla = SignIn("carla");
    GiveTokens(anna, 100);
    const Json created =
        Call(anna, "Club_Create",
             Json::Object({{"data", Json::Object({{"name", "I Lupi"}, {"open", true}})}}));
    clubId = created["club"]["id"].AsString();
    // The club is open, so the tests count on this request making bruno a member at once;
    // otherwise a send to him would be refused as one to carla is, with code 25.
    Call(bruno, "Club_JoinRequest", Json::Object({{"clubId", clubId}}));
  }
  Json Call(const Ref<TestUser>& user, const std::string& id,
            const Json& request = Json::Object()) {
    return Rpc(user, id, request.ToString());
  }
  int64_t Tokens(const Ref<TestUser>& user) { return Balance(user, "tokens"); }
  void GiveTokens(const Ref<TestUser>& user, int64_t amount) { Give(user, "tokens", amount); }
  Json Send(const Ref<TestUser>& from, const Ref<TestUser>& to, int amount) {
    return Call(
        from, "Donations_Create",
        Json::Object(
            {{"donationType", "tokenDonation"},
             {"data", Json::Object({{"receiverUserId", to->Id()}, {"multiplier", amount}})}}));
  }
  Json Reset(const Ref<TestUser>& user) {
    return Call(user, "Donations_ResetCooldown",
                Json::Object({{"donationType", "tokenDonation"}, {"isSendCooldown", true}}));
  }

  /// Her line in the club's chat that tells of a donation.
  Json TellTheClub(const Ref<TestUser>& user) {
    // The message content travels as JSON text inside the JSON request, so this object is turned
    // into a string below. The club's id serves as the chat channel's id too.
    const auto line = Json::Object(
        {{"systemMessageType", "CLUB_DONATION"}, {"toUserId", user->Id()}, {"toUsername", "x"}});
    return Call(user, "Chat_SendMessage",
                Json::Object({{"channelId", clubId},
                              {"channelType", 3},
                              {"messageType", "ClubSystemMessage"},
                              {"messageContent", line.ToString()}}));
  }

  Ref<TestUser> anna, bruno, carla;
  std::string clubId;
};
TRESK_OVER_BOTH_TRANSPORTS(Donations);

TEST_P(Donations, TokensGoAtOnceAndComeOnceToTheReceiverWhoIsTold) {
  const auto before = Tokens(anna);
  EXPECT_EQ(TellTheClub(anna)["success"], false) << "no donation to tell of";
  const Json sent = Send(anna, bruno, 10);
  ASSERT_EQ(sent["operationCompleted"], true) << sent.ToString();
  EXPECT_EQ(Tokens(anna), before - 10);
  EXPECT_EQ(TellTheClub(anna)["success"], true);
  EXPECT_EQ(TellTheClub(anna)["success"], false) << "one line for one donation";
  // The notice need not be there when the send returns, so the test steps until bruno has exactly
  // one; taking element 0 earlier could read an empty list.
  ASSERT_TRUE(StepUntil([&] { return bruno->Notified(300).Count() == 1; }));
  const Json told = bruno->Notified(300)[0];
  const auto donationId = told["donationId"].AsString();
  EXPECT_EQ(donationId, sent["donationData"]["id"].AsString());

  const Json info =
      Call(bruno, "Donations_GetDonationInfo",
           Json::Object({{"donationType", "tokenDonation"}, {"donationId", donationId}}));
  EXPECT_EQ(info["donation"]["donations"][0]["donatorId"], anna->Id());
  EXPECT_EQ(info["donation"]["rewardTransaction"]["rewards"][0]["amount"], 10);
  EXPECT_FALSE(Call(carla, "Donations_GetDonationInfo",
                    Json::Object({{"donationType", "tokenDonation"}, {"donationId", donationId}}))
                   .Contains("donation"))
      << "a stranger learns nothing of it";

  // Read once before the loop, so both passes compare with the same base: the second redeem also
  // reports completion, yet the balance stays at received + 10.
  const auto received = Tokens(bruno);
  const auto redeem = Json::Object({{"donationType", "tokenDonation"}, {"donationId", donationId}});
  // Carla tries while the donation is still unredeemed, so her refusal cannot come from its having
  // been paid out already.
  EXPECT_EQ(Call(carla, "Donations_Redeem", redeem)["errorCode"], 18);
  for (int time = 0; time < 2; ++time) {
    EXPECT_EQ(Call(bruno, "Donations_Redeem", redeem)["operationCompleted"], true);
    EXPECT_EQ(Tokens(bruno), received + 10) << "paid once";
  }
}

TEST_P(Donations, RefusalsCarryTheirCodesAndTakeNothing) {
  const auto before = Tokens(anna);
  const struct {
    Ref<TestUser> to;
    int amount;
    int code;
  } cases[] = {
      {carla, 10, 25},  // not of the club
      {anna, 10, 26},   // oneself
      {bruno, 7, 11},   // not an amount on offer
  };
  // These run before anna's first accepted send, while no cooldown of hers could answer with code
  // 10 in place of the code looked for.
  for (const auto& each : cases)
    EXPECT_EQ(Send(anna, each.to, each.amount)["errorCode"], each.code);
  EXPECT_EQ(Tokens(anna), before);
  const Json sent = Send(anna, bruno, 5);
  EXPECT_EQ(sent["operationCompleted"], true) << sent.ToString();
  EXPECT_EQ(Send(anna, bruno, 5)["errorCode"], 10) << "the send cooldown runs";
  // A negative gift of his whole balance leaves him at zero, whatever he held before.
  GiveTokens(bruno, -Tokens(bruno));
  EXPECT_EQ(Send(bruno, anna, 5)["errorCode"], 12) << "bruno has no tokens to give";
  GiveTokens(bruno, 50);
  EXPECT_EQ(Send(bruno, anna, 5)["operationCompleted"], true);
  EXPECT_EQ(Call(anna, "Donations_Donate",
                 Json::Object({{"donationType", "ingredientsDonation"},
                               {"donationId", "x"}}))["operationCompleted"],
            false);
}

TEST_P(Donations, TheSendCooldownIsBoughtOffThriceADayAtRisingPrices) {
  // The test spends 65 tokens: five sends at 5 make 25, and the resets 5 + 10 + 20 + 5 = 40. The
  // 200 given here cover that, so no step fails for want of tokens.
  GiveTokens(anna, 200);
  const int prices[] = {5, 10, 20};
  for (const int price : prices) {
    ASSERT_EQ(Send(anna, bruno, 5)["operationCompleted"], true);
    // Bruno's receive cooldown would stop the next one: it ends on its own.
    Clock::Jump(TimeSpan::FromHours(2.1));
    // Taken after the send has been paid for, so the difference below is the reset price alone.
    const auto before = Tokens(anna);
    EXPECT_EQ(Reset(anna)["operationCompleted"], true);
    EXPECT_EQ(Tokens(anna), before - price);
  }
  ASSERT_EQ(Send(anna, bruno, 5)["operationCompleted"], true);
  Clock::Jump(TimeSpan::FromHours(2.1));
  const auto before = Tokens(anna);
  EXPECT_EQ(Reset(anna)["operationCompleted"], false) << "three a day";
  EXPECT_EQ(Tokens(anna), before);
  const Json cooldowns = Call(anna, "Donations_GetCooldowns");
  // The refused fourth reset is not counted.
  EXPECT_EQ(cooldowns["cooldowns"][0]["cooldownResetTimes"], 3);

  Clock::Jump(TimeSpan::FromDays(1));
  EXPECT_EQ(Call(anna, "Donations_GetCooldowns")["cooldowns"][0]["cooldownResetTimes"], 0);
  // The fourth cooldown was never bought off: 26.1 hours after that send, the next one has to go
  // through without a reset.
  ASSERT_EQ(Send(anna, bruno, 5)["operationCompleted"], true);
  const auto today = Tokens(anna);
  EXPECT_EQ(Reset(anna)["operationCompleted"], true);
  EXPECT_EQ(Tokens(anna), today - 5) << "a new day starts at the first price";

  const Json club = Call(anna, "Donations_GetClubUserCooldownData");
  EXPECT_EQ(club["usersCooldownData"].Items().Count(), 2);
}

}  // namespace
}  // namespace tresk::server
