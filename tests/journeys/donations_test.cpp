#include "journeys/club_journeys.h"
#include "journeys/rough_play.h"
#include "support/journey/online.h"

namespace tresk {
namespace {

using club_journeys::Call;

/// Anna and Bruno in one club, Anna with tokens to give; the inbox holds only what they send.
class Donations : public club_journeys::OneClub {
 protected:
  Donations() : OneClub(2, 230, {.quickBots = true}) {}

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
    const std::string donate = "DonationClubSendTokensPopup/Member_" + names[1] + "/Donate";
    anna.WaitFor(donate);
    anna.Step(1);
    anna.Do("late Donations_Create");
    anna.Tap(donate);
    anna.Step(0.5);
    // The wait shows on the member's Send, with no spinner over the other members.
    EXPECT_TRUE(anna.Sees(donate + "/Wait/Spinner"));
    EXPECT_FALSE(anna.Sees("LoadingScreen"));
    anna.Shot("/tmp/tresk/build/donation_send_wait.png");
    anna.Do("heal");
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
};

// Tokens sent while Bruno's game is off the network, whose notice the server can push to no
// socket of his, come to his inbox once his socket is back, without a new start.
TEST_F(Donations, TokensSentWhileTheReceiverIsOffTheNetworkReachHisInboxOnceHeIsBack) {
  for (const char* text : kNetworkFailures) bruno.Expect(text);
  bruno.Expect("The connection was cut");
  bruno.Do("offline");
  bruno.Step(2);
  TapDonate(anna);
  Send();
  bruno.Do("online");
  bruno.Step(10);
  Settle(bruno);
  club_journeys::OpenTheDonationReceived(bruno);
  EXPECT_EQ(bruno.Text("DonationReceivedPopup/Tokens"), "5");
}

TEST_F(Donations, TokensSentAreRedeemedOnceAndTheWaitIsBoughtOffThriceADay) {
  const int annaBefore = Tokens(0);
  TapDonate(anna);
  anna.WaitFor("DonationClubSendTokensPopup/Amount/ToSend");
  anna.Step(1);
  club_journeys::ExpectClearOfTheSides(anna, "DonationClubSendTokensPopup");
  EXPECT_EQ(anna.Text("DonationClubSendTokensPopup/Amount/ToSend"), "5");
  anna.Tap("DonationClubSendTokensPopup/Amount/Next");
  anna.Step(1);
  EXPECT_EQ(anna.Text("DonationClubSendTokensPopup/Amount/ToSend"), "10");
  Send();
  EXPECT_EQ(Tokens(0), annaBefore - 10);
  // The donation's line comes to the end of the club's chat, whole.
  club_journeys::ShowClubTab(anna);
  anna.WaitFor("Messages/Content/CLUB_DONATION");
  anna.Step(1);
  club_journeys::ExpectWithinItsRow(anna, "Messages/Content/CLUB_DONATION", "Line/Glass");

  // Bruno redeems, and is killed before the answer comes: the tokens came once.
  const int brunoBefore = Tokens(1);
  Settle(bruno);
  club_journeys::OpenTheDonationReceived(bruno);
  EXPECT_EQ(bruno.Text("DonationReceivedPopup/Tokens"), "10");
  // A redeem that fails keeps the entry and its tokens.
  bruno.Do("fail Donations_Redeem 1");
  bruno.Expect("RpcAsync(Donations_Redeem)");
  bruno.Expect("Cannot connect to destination host");
  bruno.Tap("DonationReceivedPopup/Redeem");
  bruno.WaitFor("Toast");
  EXPECT_EQ(bruno.Text("Toast"), "CONNECTION ERROR");
  bruno.WaitUntilGone("DonationReceivedPopup");
  EXPECT_EQ(Tokens(1), brunoBefore);
  bruno.Tap("TokenDonationNotification/Positive");
  bruno.WaitFor("DonationReceivedPopup/Redeem");
  bruno.Step(1);
  bruno.Do("lose Donations_Redeem");
  bruno.Tap("DonationReceivedPopup/Redeem");
  bruno.Step(1);
  // The wait shows on Redeem, and the popup's words and tokens stay in sight.
  EXPECT_TRUE(bruno.Sees("DonationReceivedPopup/Redeem/Wait/Spinner"));
  EXPECT_FALSE(bruno.Sees("LoadingScreen"));
  EXPECT_TRUE(bruno.Sees("DonationReceivedPopup/Tokens"));
  bruno.Shot("/tmp/tresk/build/donation_redeem_wait.png");
  bruno.Kill();
  bruno.StartAtHome();
  Settle(bruno);
  EXPECT_EQ(Tokens(1), brunoBefore + 10);
  bruno.Tap("Inbox");
  bruno.WaitFor("NotificationPanel");
  bruno.Step(2);
  EXPECT_FALSE(bruno.Sees("TokenDonationNotification/Positive")) << "the entry is gone";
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
