/*
 * Plays two link journeys through the driver of a running game: a campaign link that pays a
 * returning player, and a friend's invite that pays both sides. Each journey reads a balance
 * before the reward and holds later balances to that figure plus the reward, so a second payment
 * would show. Home's popups are provoked by leaving home and coming back, and restarts check that
 * nothing is offered or paid again.
 */
#include "platform/base/text.h"
#include "support/journey/online.h"

namespace tresk {
namespace {

constexpr char kWelcomeBack[] = "https://tresk.example/welcome-back";
// An empty list keeps broadcasts out of the inbox, where RedeemFromInbox expects the referral to
// be the one row counted.
constexpr char kNoBroadcasts[] =
    R"({"type": "broadcasts", "serverOnly": true, "content": {"broadcasts": []}})";

// The driver wraps the server's answer as a string that is itself JSON, hence the second parse.
Json Call(Player& player, const std::string& id, const Json& request = Json::Object()) {
  return Json::Parse(player.Do("call " + id + " " + request.ToString())["answer"].AsString());
}

/// Leaves home and comes back, which is when home's popups open by themselves.
void EnterHomeAgain(Player& player) {
  player.Do("open Store");
  player.WaitFor("Store");
  player.Step(1);
  player.Back();
  player.Step(2);
}

TEST(CampaignLinks, AWeekAwayTheWelcomeBackOpensAtHomeComesBackAfterAFailureAndPaysOnce) {
  Player anna;
  anna.StartAtHome();
  anna.Do(std::string("link ") + kWelcomeBack);
  EnterHomeAgain(anna);
  EXPECT_FALSE(anna.Sees("WelcomeBackPopup")) << "she has not been away";

  anna.Kill();
  // The eight days pass while the game is killed, so the next start is a return after more than a
  // week.
  anna.Skip(TimeSpan::FromDays(8));
  anna.StartAtHome();
  anna.Do(std::string("link ") + kWelcomeBack);
  anna.Step(2);
  EnterHomeAgain(anna);
  anna.WaitFor("WelcomeBackPopup");
  anna.Step(1);
  EXPECT_EQ(anna.Text("WelcomeBackPopup/Headline"), "We missed you at the table!");
  EXPECT_TRUE(anna.Sees("WelcomeBackPopup/Redeem"));
  EXPECT_FALSE(anna.Sees("WelcomeBackPopup/PlayNow"));
  const int before = anna.Balance("PlayerBar/Coins");

  // The failure arranged below logs these errors, which would otherwise fail the journey.
  anna.Expect("Cannot connect to destination host");
  anna.Expect("RpcAsync(RedeemReward)");
  // Only one call fails, so the same tap succeeds on the second visit home.
  anna.Do("fail RedeemReward 1");
  anna.Tap("WelcomeBackPopup/Redeem");
  anna.WaitUntilGone("WelcomeBackPopup");
  anna.Step(2);
  EXPECT_EQ(anna.Balance("PlayerBar/Coins"), before);

  EnterHomeAgain(anna);
  anna.WaitFor("WelcomeBackPopup");
  anna.Step(1);
  anna.Tap("WelcomeBackPopup/Redeem");
  anna.WaitUntilGone("WelcomeBackPopup");
  anna.Step(4);
  EXPECT_EQ(anna.Balance("PlayerBar/Coins"), before + 1500);

  EnterHomeAgain(anna);
  EXPECT_FALSE(anna.Sees("WelcomeBackPopup"));
  anna.Kill();
  anna.StartAtHome();
  anna.Do(std::string("link ") + kWelcomeBack);
  anna.Step(2);
  EnterHomeAgain(anna);
  EXPECT_FALSE(anna.Sees("WelcomeBackPopup")) << "paid once";
  EXPECT_EQ(anna.Balance("PlayerBar/Coins"), before + 1500);
}

/// The address that the share sheet was given last.
std::string SharedLink(Player& player) {
  const auto calls = player.Do("sdk-calls share")["calls"].Items();
  EXPECT_FALSE(calls.IsEmpty());
  // EXPECT_FALSE records the failure but does not stop the function, so this return keeps Last()
  // off an empty list.
  if (calls.IsEmpty()) return {};
  // The shared text may span several lines; the address is its last.
  const auto lines = Split(calls.Last().AsString(), '\n');
  return lines.Last();
}

/// Redeems the one row of the inbox in its popup, and goes home.
void RedeemFromInbox(Player& player, const std::string& popup) {
  EXPECT_EQ(player.Text("Inbox/Count"), "1");
  player.Tap("Inbox");
  player.WaitFor("NotificationPanel");
  player.Step(1);
  player.Tap("ReferralNotification/Positive");
  player.WaitFor(popup);
  player.Step(1);
  player.Tap(popup + "/Redeem");
  player.WaitUntilGone(popup);
  player.Step(2);
  EXPECT_FALSE(player.Sees("ReferralNotification/Positive")) << "the row has gone";
  player.Back();
  player.Step(3);
}

TEST(Referrals, ANewPlayerWhoOpensAFriendsInviteAcceptsOnceAndBothRedeemOnce) {
  Online online(2);
  online.server.WriteConfig("broadcasts.json", kNoBroadcasts);
  online.server.Start();
  online.StartAtHome();
  Player& anna = online[0];
  Player& bruno = online[1];
  const std::string annaId = Call(anna, "OpenApp")["user"]["id"].AsString();

  anna.Tap("PlayerBadge/Place/Content");
  anna.WaitFor("NewProfile");
  anna.Step(1);
  anna.Drag("Content", 0, 1200);
  anna.Step(1);
  anna.Tap("NewProfile/Invite");
  anna.WaitFor("SystemDialog");
  anna.Tap("SystemDialog/Accept");
  anna.Step(1);
  const std::string link = SharedLink(anna);
  EXPECT_NE(link.find("link="), std::string::npos) << link;
  EXPECT_NE(link.find(annaId), std::string::npos) << link;
  anna.Back();
  anna.Step(1);

  // Read before the link is opened, so that both rewards are measured from here.
  const int annaCoins = anna.Balance("PlayerBar/Coins"),
            brunoCoins = bruno.Balance("PlayerBar/Coins");
  bruno.Do("link " + link);
  bruno.Step(3);
  // The count of 1 that RedeemFromInbox checks shows that this second opening added no row.
  bruno.Do("link " + link);  // again: nothing more
  bruno.Step(3);
  anna.Step(1);
  RedeemFromInbox(bruno, "ReferAFriendRefereePopup");
  EXPECT_EQ(bruno.Balance("PlayerBar/Coins"), brunoCoins + 1000);
  RedeemFromInbox(anna, "ReferAFriendPopup");
  EXPECT_EQ(anna.Balance("PlayerBar/Coins"), annaCoins + 2000);

  bruno.Kill();
  bruno.StartAtHome();
  bruno.Step(3);
  EXPECT_FALSE(bruno.Sees("Inbox/Count")) << "the invitation was accepted once";
  EXPECT_EQ(bruno.Balance("PlayerBar/Coins"), brunoCoins + 1000);
  // The server's own figures, Anna's first, must agree with the bars: 2000 more for the inviter,
  // 1000 for the invited.
  EXPECT_EQ(online.ServerCoins(), List<int>({annaCoins + 2000, brunoCoins + 1000}));
}

}  // namespace
}  // namespace tresk
