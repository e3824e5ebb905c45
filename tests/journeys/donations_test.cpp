#include "platform/base/files.h"
#include "platform/base/text.h"
#include "support/journey/online.h"

namespace tresk {
namespace {

Json Call(Player& player, const std::string& id, const Json& request = Json::Object()) {
  return Json::Parse(player.Do("call " + id + " " + request.ToString())["answer"].AsString());
}

/// Anna and Bruno in one club, Anna with tokens to give; the inbox holds only what they send.
class Donations : public testing::Test {
 protected:
  Donations() : online(2) {
    std::string newPlayer = ReadFile(
        JoinPath(ExecutableDirectory(), "../assets/server/config/players/new_player.json"));
    newPlayer = Replace(newPlayer, R"("tokens": 30})", R"("tokens": 230})");
    online.server.WriteConfig("new_player.json", newPlayer);
    online.server.WriteConfig(
        "broadcasts.json",
        R"({"type": "broadcasts", "serverOnly": true, "content": {"broadcasts": []}})");
    online.server.Start();
  }
  void SetUp() override {
    online.StartAtHome();
    for (Player* player : online.All()) {
      const Json user = Call(*player, "OpenApp")["user"];
      ids.Add(user["id"].AsString());
      names.Add(user["name"].AsString());
    }
    const Json created =
        Call(anna, "Club_Create",
             Json::Object({{"data", Json::Object({{"name", "I Lupi"}, {"open", true}})}}));
    Call(bruno, "Club_JoinRequest", Json::Object({{"clubId", created["club"]["id"]}}));
  }

  static int Tokens(Player& player) {
    const auto request =
        Json::Object({{"userIds", Json::Array({Call(player, "OpenApp")["user"]["id"]})}});
    return Call(player, "TreskUser_GetFriendsByIds", request)["profiles"]
        .Items()[0]["tokens"]
        .AsInt();
  }
  static void Settle(Player& player) {
    player.Step(1);
    for (const auto* popup : {"TeamNotificationJoinResponse_Popup"}) {
      if (player.Sees(std::string(popup) + "/Close")) {
        player.Tap(std::string(popup) + "/Close");
        player.WaitUntilGone(popup);
      }
    }
  }
  static void Home(Player& player) {
    while (!player.Sees("New Home/TeamButton")) {
      player.Back();
      player.Step(1);
    }
    Settle(player);
  }
  static void TapDonate(Player& player) {
    Home(player);
    player.Tap("TeamButton");
    player.WaitFor("TeamMainPanel/Donate");
    player.Step(1);
    player.Tap("TeamMainPanel/Donate");
  }
  /// Anna sends Bruno the amount on show, and the sent popup closes by itself.
  void Send() {
    anna.WaitFor("DonationClubSendTokensPopup/Member_" + names[1] + "/Donate");
    anna.Step(1);
    anna.Tap("DonationClubSendTokensPopup/Member_" + names[1] + "/Donate");
    anna.WaitFor("DonationSentPopup");
    anna.WaitUntilGone("DonationSentPopup");
  }
  /// The unlock's price, paid; then the send popup opens again.
  std::string Unlock() {
    TapDonate(anna);
    anna.WaitFor("DonationCooldownUnlockPopup/Confirm/Cost");
    anna.Step(1);
    const auto price = anna.Text("DonationCooldownUnlockPopup/Confirm/Cost");
    anna.Tap("DonationCooldownUnlockPopup/Confirm");
    anna.WaitUntilGone("DonationCooldownUnlockPopup");
    return price;
  }

  Online online;
  Player& anna = online[0];
  Player& bruno = online[1];
  List<std::string> ids, names;
};

TEST_F(Donations, TokensSentAreRedeemedOnceAndTheWaitIsBoughtOffThriceADay) {
  const int annaBefore = Tokens(anna);
  TapDonate(anna);
  anna.WaitFor("DonationClubSendTokensPopup/Amount/ToSend");
  anna.Step(1);
  EXPECT_EQ(anna.Text("DonationClubSendTokensPopup/Amount/ToSend"), "5");
  anna.Tap("DonationClubSendTokensPopup/Amount/Next");
  anna.Step(1);
  EXPECT_EQ(anna.Text("DonationClubSendTokensPopup/Amount/ToSend"), "10");
  Send();
  EXPECT_EQ(Tokens(anna), annaBefore - 10);

  // Bruno redeems, and is killed before the answer comes: the tokens came once.
  const int brunoBefore = Tokens(bruno);
  Settle(bruno);
  bruno.Tap("Inbox");
  bruno.WaitFor("Notification/Positive");
  bruno.Step(1);
  bruno.Tap("Notification/Positive");
  bruno.WaitFor("DonationReceivedPopup/Redeem");
  bruno.Step(1);
  EXPECT_EQ(bruno.Text("DonationReceivedPopup/Tokens"), "10");
  // A redeem that fails keeps the entry and its tokens.
  bruno.Do("fail Donations_Redeem 1");
  bruno.Expect("RpcAsync(Donations_Redeem)");
  bruno.Expect("Cannot connect to destination host");
  bruno.Tap("DonationReceivedPopup/Redeem");
  bruno.WaitFor("Toast");
  EXPECT_EQ(bruno.Text("Toast"), "CONNECTION ERROR");
  bruno.WaitUntilGone("DonationReceivedPopup");
  EXPECT_EQ(Tokens(bruno), brunoBefore);
  bruno.Tap("Notification/Positive");
  bruno.WaitFor("DonationReceivedPopup/Redeem");
  bruno.Step(1);
  bruno.Do("lose Donations_Redeem");
  bruno.Tap("DonationReceivedPopup/Redeem");
  bruno.Step(1);
  bruno.Kill();
  bruno.StartAtHome();
  Settle(bruno);
  EXPECT_EQ(Tokens(bruno), brunoBefore + 10);
  bruno.Tap("Inbox");
  bruno.WaitFor("NotificationPanel");
  bruno.Step(2);
  EXPECT_FALSE(bruno.Sees("Notification/Positive")) << "the entry is gone";
  Home(bruno);

  // Each wait bought off costs more, three times a day.
  for (const auto* price : {"5", "10", "20"}) {
    bruno.Skip(TimeSpan::FromHours(2) + TimeSpan::FromMinutes(1));
    EXPECT_EQ(Unlock(), price);
    TapDonate(anna);
    Send();
  }
  bruno.Skip(TimeSpan::FromHours(2) + TimeSpan::FromMinutes(1));
  TapDonate(anna);
  anna.WaitFor("DonationCooldownMaxPopup/Used/Value");
  anna.Step(1);
  EXPECT_EQ(anna.Text("DonationCooldownMaxPopup/Used/Value"), "3/3");
  anna.Back();
  anna.WaitUntilGone("DonationCooldownMaxPopup");

  bruno.Skip(TimeSpan::FromDays(1));
  TapDonate(anna);
  anna.WaitFor("DonationClubSendTokensPopup");
  Send();
  bruno.Skip(TimeSpan::FromHours(2) + TimeSpan::FromMinutes(1));
  EXPECT_EQ(Unlock(), "5") << "a new day starts at the first price";
}

}  // namespace
}  // namespace tresk
