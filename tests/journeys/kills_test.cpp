#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <iterator>
#include <random>
#include <string_view>
#include <utility>

#include "journeys/club_journeys.h"
#include "journeys/kills.h"
#include "journeys/rough_play.h"
#include "platform/base/date_time.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/optional.h"
#include "platform/base/text.h"
#include "support/journey/first_run.h"
#include "support/journey/table_steps.h"

// The game and its server are killed at random instants around the calls that move coins,
// tokens, messages and club seats; once both are running again, nothing is lost or doubled.
//
// TRESK_KILLS_SEED picks the instants, and TRESK_KILLS_ROUNDS says how many kills each journey
// goes through (a few by default, after the turns in which a journey meets each of its calls at
// the kills that matter most):
//
//     TRESK_KILLS_SEED=7 TRESK_KILLS_ROUNDS=40 ctest --preset test -R Kills
namespace tresk {
namespace {

using namespace kills;
using club_journeys::Call;

TEST(Kills, APurchaseKilledAtAnyInstantIsGrantedOnceOrNotAtAll) {
  std::mt19937 random(Seed());
  Player anna;
  ExpectTheNetworkToFail(anna);
  anna.StartAtHome();
  const std::string id = Call(anna, "OpenApp")["user"]["id"].AsString();
  const std::string database = JoinPath(anna.ProfileFolder(), "server/server.db");
  int64_t coins = Balance(database, id, "coins");
  int64_t tokens = Balance(database, id, "tokens");
  int boughtToday = 0;
  for (int round = 0; round < Rounds(); ++round) {
    // A pack of coins from the store, paid or declined, or tokens for coins, three a day. The
    // built-in server dies with the game.
    const bool forCoins = coins >= 12000 && boughtToday < 3 && random() % 2 == 0;
    const bool paid = forCoins || random() % 4 != 0;
    const Instant instant = DrawInstant(random);
    const std::string what = Told(round,
                                  forCoins ? "tokens for coins"
                                  : paid   ? "paid"
                                           : "declined",
                                  instant);
    SCOPED_TRACE(what);
    anna.Tap(forCoins ? "Tokens" : "Coins");
    anna.WaitFor("Store");
    anna.Step(1);
    Arrange(anna, instant, "Purchasing_CompletePurchase");
    if (forCoins) {
      anna.Tap("tokens_for_coins/Buy");
    } else {
      anna.Tap("coins_1/Buy");
      anna.WaitFor("SystemDialog");
      anna.Tap(paid ? "Accept" : "Decline");
      // What the store was paid for is owed.
      if (paid) coins += 2500;
    }
    WaitToKill(anna, instant, random);
    anna.Kill();

    anna.StartAtHome();
    // The store hands an unconfirmed purchase back a little after the start.
    anna.Step(25);
    anna.Step(3);
    if (forCoins) {
      // Bought whole, or not at all.
      const bool bought = Balance(database, id, "tokens") != tokens;
      if (bought) coins -= 12000, tokens += 10, ++boughtToday;
      ASSERT_EQ(Balance(database, id, "tokens"), tokens);
    }
    ASSERT_EQ(Balance(database, id, "coins"), coins);
  }
}

/// Anna gives Bruno tokens, he redeems them, and he leaves the club and comes back; the game of
/// either or their server is killed around each.
class KilledClub : public club_journeys::OneClub {
 protected:
  KilledClub() : OneClub(2, 230) {}

  void SetUp() override {
    OneClub::SetUp();
    for (Player* player : online.All()) ExpectTheNetworkToFail(*player);
    database = online.server.DatabaseFile();
    total = AllTokens();
  }

  /// What the two hold, and what is on its way to Bruno.
  int64_t AllTokens() {
    return Balance(database, ids[0], "tokens") + Balance(database, ids[1], "tokens") +
           Count(database,
                 "SELECT COALESCE(SUM(amount), 0) FROM donations WHERE redeemed_at IS NULL", {});
  }
  int64_t Pending() {
    return Count(database, "SELECT COUNT(*) FROM donations WHERE redeemed_at IS NULL", {});
  }
  bool BrunoIsMember() {
    return Count(database, "SELECT COUNT(*) FROM club_members WHERE user_id = ? AND club_id = ?",
                 {ids[1], clubId}) == 1;
  }

  static void Settle(Player& player) {
    player.Step(1);
    if (player.Sees("TeamNotificationJoinResponse_Popup/Close")) {
      player.Tap("TeamNotificationJoinResponse_Popup/Close");
      player.WaitUntilGone("TeamNotificationJoinResponse_Popup");
    }
  }
  /// Home, with no popup over it, such as the climb's invitation on a day of the climb.
  static void Home(Player& player) {
    for (int tries = 0; !player.CanTap("New Home/TeamButton") && tries < 20; ++tries) {
      player.Back();
      player.Step(1);
    }
    Settle(player);
  }

  void Donate(Instant instant, std::mt19937& random) {
    // Past both cooldowns of the last donation.
    anna.Skip(TimeSpan::FromHours(4) + TimeSpan::FromMinutes(1));
    Home(anna);
    anna.Tap("TeamButton");
    anna.WaitFor("TeamMainPanel/Donate");
    anna.Step(1);
    anna.Tap("TeamMainPanel/Donate");
    const std::string send = "DonationClubSendTokensPopup/Member_" + names[1] + "/Donate";
    anna.WaitFor(send);
    anna.Step(1);
    Arrange(anna, instant, "Donations_Create");
    anna.Tap(send);
    WaitToKill(anna, instant, random);
  }

  void Redeem(Instant instant, std::mt19937& random) {
    Home(bruno);
    club_journeys::OpenTheDonationReceived(bruno);
    Arrange(bruno, instant, "Donations_Redeem");
    bruno.Tap("DonationReceivedPopup/Redeem");
    WaitToKill(bruno, instant, random);
  }

  /// Anna writes in the club's chat.
  void Write(int round, Instant instant, std::mt19937& random) {
    const std::string text = Format("Messaggio {0}", round);
    Send(anna, instant, "Chat_SendMessage",
         Json::Object({{"channelType", 3},
                       {"channelId", clubId},
                       {"messageType", "ChatTextMessage"},
                       {"messageContent", text}}),
         random);
    written.Add(text);
  }
  int64_t TimesWritten(const std::string& text) {
    return Count(database, "SELECT COUNT(*) FROM chat_messages WHERE instr(content, ?) > 0",
                 {text + "\""});
  }

  /// Bruno leaves or is kicked by Anna, or joins again; returns who did it.
  Player& ChangeSeat(Instant instant, std::mt19937& random) {
    const Json club = Json::Object({{"clubId", clubId}});
    if (!BrunoIsMember()) {
      Send(bruno, instant, "Club_JoinRequest", club, random);
      return bruno;
    }
    if (random() % 2 == 0) {
      Send(bruno, instant, "Club_Leave", club, random);
      return bruno;
    }
    Send(anna, instant, "Club_Kick", Json::Object({{"clubId", clubId}, {"userId", ids[1]}}),
         random);
    return anna;
  }
  /// The lines that tell the club of Bruno's arrivals and departures.
  int64_t SeatLines() {
    return Count(database,
                 "SELECT COUNT(*) FROM chat_messages WHERE channel_id = '3.' || ? AND "
                 "instr(content, ?) > 0 AND (instr(content, 'CLUB_JOIN_ACCEPT') > 0 OR "
                 "instr(content, 'CLUB_LEAVE') > 0 OR instr(content, 'CLUB_KICK') > 0)",
                 {clubId, ids[1]});
  }

  std::string database;
  int64_t total = 0;
  /// Each line that Anna sent, and how often the server has kept it.
  List<std::string> written;
  List<int64_t> kept;
};

TEST_F(KilledClub, NoTokenDonationOrSeatIsLostOrDoubled) {
  std::mt19937 random(Seed());
  int64_t seatLines = SeatLines();
  for (int round = 0; round < Rounds(); ++round) {
    // A donation first and its redeem, whatever the seed; then anything. A donation needs Bruno
    // in the club, and a redeem needs a donation.
    const auto drawn = static_cast<int>(random() % 4);
    int action = round < 2 ? round : drawn;
    if (action == 0 && !BrunoIsMember()) action = 2;
    if (action == 1 && Pending() == 0) action = BrunoIsMember() ? 0 : 2;
    const Instant instant = DrawInstant(random);
    // 0: the actor's game, 1: the server, 2: both.
    const int victim = static_cast<int>(random() % 3);
    const bool memberBefore = BrunoIsMember();
    const std::string what = Told(round,
                                  action == 0   ? "donation"
                                  : action == 1 ? "redeem"
                                  : action == 2 ? "seat"
                                                : "chat",
                                  instant, victim);
    SCOPED_TRACE(what);
    Player* actor = action == 0 || action == 3 ? &anna : &bruno;
    if (action == 0) Donate(instant, random);
    if (action == 1) Redeem(instant, random);
    if (action == 2) actor = &ChangeSeat(instant, random);
    if (action == 3) Write(round, instant, random);

    KillAndStart(online, *actor, victim);
    if (victim == 1) Home(*actor);
    actor->Step(3);

    ASSERT_EQ(AllTokens(), total);
    // Every donation still to be redeemed is in Bruno's inbox, once.
    EXPECT_EQ(
        Count(database,
              "SELECT COUNT(*) FROM donations d WHERE redeemed_at IS NULL AND (SELECT COUNT(*) "
              "FROM notifications n WHERE n.user_id = d.receiver_id AND "
              "instr(n.json, d.id) > 0) != 1",
              {}),
        0);
    // A call that the server did is kept, and one held back on a game that died never came.
    const bool done = instant == Instant::Unanswered;
    const bool neverSent = instant == Instant::Held && victim != 1;
    if (action == 2) {
      const bool changed = BrunoIsMember() != memberBefore;
      if (done) EXPECT_TRUE(changed) << "a change that the server made was lost";
      if (neverSent) EXPECT_FALSE(changed) << "a change that never left the game was made";
      // Every change of seat, and only those, is told to the club once.
      if (changed) ++seatLines;
      EXPECT_EQ(SeatLines(), seatLines);
    }
    if (action == 3) {
      const int64_t times = TimesWritten(written.Last());
      if (done) EXPECT_EQ(times, 1) << "a line that the server took was lost";
      if (neverSent) EXPECT_EQ(times, 0) << "a line that never left the game was written";
      kept.Add(times);
    }
    // Each line is kept at most once, and what was kept stays.
    for (int line = 0; line < written.Count(); ++line) {
      EXPECT_LE(kept[line], 1) << written[line];
      EXPECT_EQ(TimesWritten(written[line]), kept[line]) << written[line];
    }
    EXPECT_EQ(Count(database, "SELECT COUNT(*) FROM club_members WHERE club_id = ? AND user_id = ?",
                    {clubId, ids[0]}),
              1);
  }
}

// Anna, the founder, publishes the club's board post or deletes it, or writes its message of the
// day or deletes it, her game, the server or both killed around the change: a change that the
// server made is kept and one that never left a game killed was not made; a new post is paid once
// and nothing else costs; and the club's page and board show what the server holds, at once where
// her game lived on, and on the page opened anew.
TEST_F(KilledClub, ABoardPostOrMessageOfTheDayChangedAroundAKillIsPaidOnceAndShownAsHeld) {
  std::mt19937 random(Seed());
  constexpr int64_t kPostCost = 50;  // the server's bulletin_board.json
  const auto posted = [&] {
    return Count(database, "SELECT COUNT(*) FROM bulletins WHERE club_id = ?", {clubId}) == 1;
  };
  const auto motd = [&] {
    return Call(anna, "Club_GetClubById",
                Json::Object({{"clubId", clubId}}))["club"]["dailyMessage"]
        .StringOr("");
  };
  const auto openBoard = [&] {
    anna.Tap("TeamButton");
    anna.WaitFor("TeamMainPanel");
    anna.Tap("BulletinBoard");
    anna.WaitFor("BulletinBoardPanel");
    anna.Step(2);
  };
  // Whether the board or the page shows what the server holds.
  const auto boardShown = [&] {
    return anna.Sees("OwnPost/Current") == posted() && anna.Sees("OwnPost/Empty") != posted();
  };
  const auto motdShown = [&] {
    const std::string held = motd();
    const std::string shown = anna.Text("ClubPage/Motd/Text");
    return held.empty() ? shown.find("Torneo") == std::string::npos
                        : shown.find(held) != std::string::npos;
  };
  for (int round = 0; round < std::max(Rounds() / 2, 4); ++round) {
    // A new post while Anna can pay for one.
    const bool drawn = round < 2 ? round == 0 : random() % 2 == 0;
    const bool board = drawn && (posted() || Balance(database, ids[0], "tokens") >= kPostCost);
    const Instant instant = DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    const bool before = board ? posted() : !motd().empty();
    const std::string what = Told(round,
                                  Format("{0}'s {1}", board ? "board post" : "message of the day",
                                         before ? "delete" : "change"),
                                  instant, victim);
    SCOPED_TRACE(what);
    const int64_t tokens = Balance(database, ids[0], "tokens");
    const std::string text = Format("Torneo {0} alle 21", round);
    Home(anna);
    if (board) {
      openBoard();
      // The confirmation's answer is the call around which the kill falls.
      const auto confirm = [&](const std::string& button) {
        anna.WaitFor(button);
        anna.Step(1);
        Arrange(anna, instant, "BulletinBoard_SetBulletin");
        anna.Tap(button);
      };
      if (before) {
        anna.Tap("OwnPost/Tools/Delete");
        confirm("BulletinBoardDeleteConfirmPopup/Delete");
      } else {
        anna.Tap("OwnPost/Tools/Publish");
        anna.WaitFor("BulletinBoardEditorPopup");
        anna.Tap("BulletinBoardEditorPopup/Message");
        anna.Type(text);
        anna.Enter();
        anna.Tap("BulletinBoardEditorPopup/Buttons/Publish");
        confirm("BulletinBoardPublishConfirmPopup/Confirm");
      }
    } else {
      club_journeys::OpenClubChat(anna);
      if (before) {
        Arrange(anna, instant, "Club_Update");
        anna.Tap("ClubPage/Motd/Admin/Delete");
      } else {
        anna.Tap("ClubPage/Motd/Admin/Edit");
        anna.Step(1);
        anna.Tap("ClubPage/Motd/EditRow/Field");
        anna.Type(text);
        Arrange(anna, instant, "Club_Update");
        anna.Enter();
      }
    }
    WaitToKill(anna, instant, random);
    KillAndStart(online, anna, victim);
    if (victim == 1) {
      // The game lived on: where it still shows the board or the page, it reads them again.
      bool shown = false;
      for (int wait = 0; wait < 40 && !shown; ++wait) {
        anna.Step(1);
        shown = board ? !anna.Sees("BulletinBoardPanel") || boardShown()
                      : !anna.Sees("ClubPage/Motd/Text") || motdShown();
      }
      EXPECT_TRUE(shown) << what << ": the change shown otherwise than the server holds it";
      // The editor of a post whose answer failed stays open with its words, to publish again.
      for (int wait = 0; wait < 10 && anna.Sees("BulletinBoardEditorPopup"); ++wait) anna.Step(1);
      if (anna.Sees("BulletinBoardEditorPopup")) {
        anna.Tap("BulletinBoardEditorPopup/Close");
        const std::string discard = "BulletinBoardEditorCloseConfirmPopup/Discard";
        if (anna.SeesWithin(discard, 2)) anna.Tap(discard);
        anna.WaitUntilGone("BulletinBoardEditorPopup");
      }
      Home(anna);
    }
    anna.Step(3);
    const bool after = board ? posted() : !motd().empty();
    std::cout << what << ": " << (after != before ? "changed" : "unchanged") << std::endl;
    if (instant == Instant::Unanswered) EXPECT_NE(after, before) << what << ": a change lost";
    if (instant == Instant::Held && victim != 1) {
      EXPECT_EQ(after, before) << what << ": a change that never left the game made";
    }
    const bool paid = board && after && !before;
    EXPECT_EQ(Balance(database, ids[0], "tokens"), tokens - (paid ? kPostCost : 0))
        << what << ": paid once for a new post, and for nothing else";
    if (board && after && !before) {
      EXPECT_EQ(Count(database, "SELECT COUNT(*) FROM bulletins WHERE club_id = ? AND message = ?",
                      {clubId, text}),
                1)
          << what;
    }
    if (!board && after && !before) EXPECT_EQ(motd(), text) << what;
    // Opened anew, as the server holds it.
    Home(anna);
    if (board) {
      openBoard();
      EXPECT_TRUE(boardShown()) << what << ": the board opened anew";
    } else {
      club_journeys::OpenClubChat(anna);
      EXPECT_TRUE(motdShown()) << what << ": the page opened anew";
    }
  }
}

/// Anna and Bruno are friends with a full inbox: three gifts of tokens from Anna to Bruno, both
/// sides of Anna's invitation that Bruno accepted, and each one's two welcome broadcasts. Each
/// round redeems one of them from the inbox, and the game of the one who redeems, their server or
/// both are killed around it.
class KilledInbox : public testing::Test {
 protected:
  static constexpr int kGifts = 3;

  KilledInbox() : online(2) {
    online.server.WriteConfig("new_player.json", NewPlayerWith(R"("coins": 30000)"));
    online.server.Start();
  }

  void SetUp() override {
    StartAsFriends(online, ids, names, Home);
    database = online.server.DatabaseFile();
    for (int gift = 0; gift < kGifts; ++gift) {
      const Json approved = Call(anna, "GiftShop_ApproveGift",
                                 Json::Object({{"receiverId", ids[1]},
                                               {"shortcode", "gift_friend_tokens"},
                                               {"message", Format("Regalo {0}", gift)}}));
      ASSERT_EQ(approved["result"], true) << approved.ToString();
      const std::string transaction = Call(anna, "Purchasing_StartPurchase",
                                           Json::Object({{"purchasableId", "gift_friend_tokens"},
                                                         {"platform", "android"},
                                                         {"amount", 1},
                                                         {"containerId", ""}}))["transactionId"]
                                          .StringOr("");
      Call(anna, "Purchasing_CompletePurchase",
           Json::Object({{"transactionId", transaction}, {"platform", "android"}}));
    }
    ASSERT_EQ(Count(database, "SELECT COUNT(*) FROM gift_shop_gifts", {}), kGifts);
    ASSERT_EQ(
        Call(bruno, "Referral_Accept", Json::Object({{"referrerId", ids[0]}}))["ReferralAccepted"],
        true);
    for (int index = 0; index < 2; ++index) {
      coins.Add(Balance(database, ids[index], "coins"));
      tokens.Add(Balance(database, ids[index], "tokens"));
    }
    for (Player* player : online.All()) Home(*player);
  }

  static void Home(Player& player) {
    for (int tries = 0; tries < 20; ++tries) {
      if (player.Sees("ChestRedeemPanel")) {
        for (const char* button : {"Stage", "Next", "Close"}) {
          if (player.CanTap(button)) {
            player.Tap(button);
            break;
          }
        }
        player.Step(2);
        continue;
      }
      if (player.Sees("New Home/Screen") && !player.Sees("NotificationPanel")) break;
      player.Back();
      player.Step(1);
    }
    player.Step(1);
  }

  static void OpenInbox(Player& player) {
    Home(player);
    player.Tap("Inbox");
    player.WaitFor("NotificationPanel");
    player.Step(1);
  }

  // What is still to be redeemed, as the server has it.
  int GiftsLeft() {
    return static_cast<int>(
        Count(database, "SELECT COUNT(*) FROM gift_shop_gifts WHERE claimed = 0", {}));
  }
  bool RefereeLeft() {
    return Count(database, "SELECT COUNT(*) FROM referrals WHERE referee_paid = 0", {}) > 0;
  }
  bool ReferrerLeft() {
    return Count(database, "SELECT COUNT(*) FROM referrals WHERE referrer_paid = 0", {}) > 0;
  }
  int BroadcastsClaimed(int index, const std::string& id = "%") {
    return static_cast<int>(Count(database,
                                  "SELECT COUNT(*) FROM broadcast_marks WHERE user_id = ? AND "
                                  "id LIKE ? AND claimed = 1",
                                  {ids[index], id}));
  }

  /// Bruno opens a gift that is still closed. Those opened before are deleted first, as he would
  /// delete their rows: the inbox's rows, reused whenever the list reloads, do not tell which gift
  /// each one is, so a tap on a row's delete after a look at another row's gift could take the
  /// wrong one.
  void RedeemGift(Instant instant, std::mt19937& random) {
    for (const std::string& note :
         Texts(database,
               "SELECT n.id FROM notifications n JOIN gift_shop_gifts g ON instr(n.json, "
               "g.purchase_id) > 0 WHERE g.claimed = 1 AND n.user_id = ?",
               {ids[1]})) {
      Call(bruno, "Notifications_DeleteNotification",
           Json::Object({{"notificationId", note}, {"expiry", "2099-01-01T00:00:00.000Z"}}));
    }
    OpenInbox(bruno);
    bruno.WaitFor("GiftShopNotification/Positive");
    bruno.Tap("GiftShopNotification/Positive");
    bruno.WaitFor("GiftShopNotificationPopup/Open");
    bruno.Step(1);
    Arrange(bruno, instant, "RedeemReward");
    bruno.Tap("GiftShopNotificationPopup/Open");
    WaitToKill(bruno, instant, random);
  }

  void RedeemReferral(Player& player, const std::string& popup, Instant instant,
                      std::mt19937& random) {
    OpenInbox(player);
    player.WaitFor("ReferralNotification/Positive");
    player.Tap("ReferralNotification/Positive");
    player.WaitFor(popup + "/Redeem");
    player.Step(1);
    Arrange(player, instant, "RedeemReward");
    player.Tap(popup + "/Redeem");
    WaitToKill(player, instant, random);
  }

  /// The player opens the chest of a broadcast whose gift is still to be taken, from its popup.
  /// Those taken before are deleted first, as the player would delete their rows.
  void RedeemBroadcast(Player& player, Instant instant, std::mt19937& random) {
    const std::string id = ids[&player == &anna ? 0 : 1];
    for (const std::string& taken :
         Texts(database,
               "SELECT id FROM broadcast_marks WHERE user_id = ? AND claimed = 1 AND deleted = 0",
               {id})) {
      Call(player, "Broadcast_DeleteNotification", Json::Object({{"notificationId", taken}}));
    }
    OpenInbox(player);
    player.Tap("BroadcastNotification/Positive");
    player.WaitFor("RewardBroadcastNotificationPopup/Chest");
    player.Step(1);
    player.Tap("RewardBroadcastNotificationPopup/Chest");
    player.WaitFor("ChestRedeemPanel/Stage");
    player.Step(1);
    Arrange(player, instant, "RedeemReward");
    player.Tap("ChestRedeemPanel/Stage");
    WaitToKill(player, instant, random);
  }

  /// What each holds is what they held before the rounds and every prize the server marks as
  /// given, once; and whatever is not given yet is still in the inbox, once.
  void ExpectEachPrizeOnce() {
    const int64_t refereePaid =
        Count(database, "SELECT COUNT(*) FROM referrals WHERE referee_paid = 1", {});
    const int64_t referrerPaid =
        Count(database, "SELECT COUNT(*) FROM referrals WHERE referrer_paid = 2", {});
    EXPECT_EQ(Balance(database, ids[0], "coins"),
              coins[0] + 2000 * referrerPaid + 200 * BroadcastsClaimed(0, "welcome"));
    EXPECT_EQ(Balance(database, ids[0], "tokens"),
              tokens[0] + 50 * BroadcastsClaimed(0, "sweep_week"));
    EXPECT_EQ(Balance(database, ids[1], "coins"),
              coins[1] + 1000 * refereePaid + 200 * BroadcastsClaimed(1, "welcome"));
    EXPECT_EQ(Balance(database, ids[1], "tokens"), tokens[1] + 5 * refereePaid +
                                                       10 * (kGifts - GiftsLeft()) +
                                                       50 * BroadcastsClaimed(1, "sweep_week"));
    EXPECT_EQ(Count(database,
                    "SELECT COUNT(*) FROM gift_shop_gifts g WHERE claimed = 0 AND (SELECT "
                    "COUNT(*) FROM notifications n WHERE n.user_id = g.receiver_id AND "
                    "instr(n.json, g.purchase_id) > 0) != 1",
                    {}),
              0);
    EXPECT_EQ(Count(database,
                    "SELECT COUNT(*) FROM referrals r WHERE (referee_paid = 0) != ((SELECT "
                    "COUNT(*) FROM notifications n WHERE n.id = r.referee_note) = 1) OR "
                    "(referrer_paid = 0) != ((SELECT COUNT(*) FROM notifications n WHERE n.id = "
                    "r.referrer_note) = 1)",
                    {}),
              0);
  }

  Online online;
  Player& anna = online[0];
  Player& bruno = online[1];
  List<std::string> ids, names;
  std::string database;
  List<int64_t> coins, tokens;
};

TEST_F(KilledInbox, NoGiftReferralOrBroadcastIsLostOrPaidTwice) {
  std::mt19937 random(Seed());
  for (int round = 0; round < Rounds(); ++round) {
    // 0: a gift, 1: Bruno's side of the invitation, 2: Anna's, 3: a broadcast; what is drawn and
    // left to redeem, or the next that is.
    const bool left[] = {GiftsLeft() > 0, RefereeLeft(), ReferrerLeft(),
                         BroadcastsClaimed(0) + BroadcastsClaimed(1) < 4};
    int action = static_cast<int>(random() % 4);
    for (int next = 0; next < 4 && !left[action]; ++next) action = (action + 1) % 4;
    if (!left[action]) break;
    const Instant instant = DrawInstant(random);
    // 0: the redeemer's game, 1: the server, 2: both.
    const int victim = static_cast<int>(random() % 3);
    const int broadcaster =
        BroadcastsClaimed(0) < 2 && (random() % 2 == 0 || BroadcastsClaimed(1) == 2) ? 0 : 1;
    const std::string what = Told(round,
                                  action == 0   ? "gift"
                                  : action == 1 ? "referee"
                                  : action == 2 ? "referrer"
                                                : "broadcast",
                                  instant, victim);
    SCOPED_TRACE(what);
    Player& actor = action == 0 || action == 1 ? bruno : action == 2 ? anna : online[broadcaster];
    if (action == 0) RedeemGift(instant, random);
    if (action == 1) RedeemReferral(bruno, "ReferAFriendRefereePopup", instant, random);
    if (action == 2) RedeemReferral(anna, "ReferAFriendPopup", instant, random);
    if (action == 3) RedeemBroadcast(actor, instant, random);

    KillAndStart(online, actor, victim);
    // What was held goes on now; its answer may close the popup while the player goes home.
    Home(actor);
    actor.Step(3);
    ExpectEachPrizeOnce();
  }
}

// Each of Anna's and Bruno's broadcasts, its gift taken from its chest, deleted from the inbox by
// its bin, with the game, the server or both killed around the delete: it is deleted once, by
// that tap or by the same tap made again, with no refusal logged, and the broadcast whose gift is
// still untaken stays, offers no bin, and keeps its gift.
TEST_F(KilledInbox, ABroadcastDeletedAroundAKillIsDeletedOnceAndTheUntakenOneStays) {
  std::mt19937 random(Seed());
  const auto marked = [&](int index, const char* mark) {
    return Count(database,
                 Format("SELECT COUNT(*) FROM broadcast_marks WHERE user_id = ? AND {0} = 1", mark),
                 {ids[index]});
  };
  for (int round = 0; round < 4; ++round) {
    const int index = round % 2;
    Player& player = online[index];
    const Instant instant = DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    const std::string what = Told(round, "broadcast's delete", instant, victim);
    SCOPED_TRACE(what);
    // Its gift taken first, with nothing killed; the other broadcast's, in the second round of
    // each, is left untaken while the first is deleted.
    RedeemBroadcast(player, Instant::Soon, random);
    player.Step(3);
    Home(player);
    const int64_t deleted = marked(index, "deleted");
    ASSERT_EQ(marked(index, "claimed"), deleted + 1);
    OpenInbox(player);
    player.Step(2);
    ASSERT_TRUE(player.CanTap("BroadcastNotification/Negative")) << "the bin of a gift taken";
    TapAroundAKill(online.server, player, "BroadcastNotification/Negative",
                   "Broadcast_DeleteNotification", instant, victim, random);
    if (instant == Instant::Unanswered) EXPECT_EQ(marked(index, "deleted"), deleted + 1);
    // Deleted, or not yet and then by the bin tapped again, which the player taps while it shows:
    // also while the answer of a delete done is awaited.
    OpenInbox(player);
    player.Step(1);
    if (player.CanTap("BroadcastNotification/Negative")) {
      player.Tap("BroadcastNotification/Negative");
      player.Step(3);
    }
    for (int seconds = 0; seconds < 20 && marked(index, "deleted") == deleted + 1 && round < 2 &&
                          player.CanTap("BroadcastNotification/Negative");
         ++seconds) {
      player.Step(1);
    }
    EXPECT_EQ(marked(index, "deleted"), deleted + 1) << "deleted once";
    EXPECT_EQ(marked(index, "claimed"), deleted + 1) << "its gift kept taken";
    if (round < 2) {
      EXPECT_FALSE(player.CanTap("BroadcastNotification/Negative"))
          << "the broadcast whose gift is untaken offers a bin";
      EXPECT_TRUE(player.Sees("BroadcastNotification/Positive")) << "the untaken one stays";
    }
    Home(player);
    ExpectEachPrizeOnce();
  }
}

/// Anna's and Bruno's club on a Friday that is in the climb's weekend and in the week of a war
/// against bots. Anna takes a seat at the tombola and redeems its draw, gives Bruno a tomato that
/// he asked for, redeems what her climb holds, attacks a rival's castle, loads her ship's gun and
/// feeds the club's mascot; her game, the server or both are killed around each call.
class KilledLive : public club_journeys::OneClub {
 protected:
  KilledLive() : OneClub(2, 230) {
    online.server.Kill();
    // The races of the wars' weeks ask for flour and tomatoes in turn, 20 a week, a week to four
    // rounds; a league's booster is bought for 40 tokens at each round, however many are asked
    // for; and a war's match costs a bomb, of which the wars' weeks of chests play some 24 a week.
    std::string stock =
        Format(R"("tokens": {0}, "tombola.tokenCard": 40,
                                  "ingredients.tomato": {2}, "ingredients.flour": {3},
                                  "warbomb": {1}, "coins": 30000)",
               2300 + 40 * Rounds(), 400 + 6 * Rounds(), 400 + 5 * Rounds(), 200 + 5 * Rounds());
    for (const char* id : {"mozzarella", "milk", "sugar", "eggs", "strawberry", "potato",
                           "pistachio", "chocolate", "ricotta", "anchovies"})
      stock += Format(R"(, "ingredients.{0}": 200)", id);
    online.server.WriteConfig("new_player.json", NewPlayerWith(stock));
    // The race's bot clubs feed nothing, so that Anna's feed takes a place with a chest.
    online.server.WriteConfig(
        "fat_race_rules.json",
        Replace(ReadFile(JoinPath(ExecutableDirectory(),
                                  "../assets/server/config/club_wars/fat_race_rules.json")),
                R"("botPointsPerHour": 2)", R"("botPointsPerHour": 0)"));
    // Bruno asks for a tomato again half an hour after his last request, not four hours, so that
    // the donations of many rounds keep the clock within the wars' weekend.
    Json generic = Json::Parse(ReadFile(
        JoinPath(ExecutableDirectory(), "../assets/server/config/food_truck/generic.json")));
    Json content = generic["content"];
    Json requests = content["ingredientRequest"];
    content.Set("ingredientRequest", requests.Set("cooldown", Json("30m")));
    online.server.WriteConfig("generic.json", generic.Set("content", content).ToString());
    // Each round may give a war match back, with no hours between refunds.
    online.server.WriteConfig(
        "prize_timeouts.json",
        Replace(ReadFile(JoinPath(ExecutableDirectory(),
                                  "../assets/server/config/match/prize_timeouts.json")),
                R"("refundEndMatchFailed": 24)", R"("refundEndMatchFailed": 0)"));
    online.server.UnlockAt("matchNum_seasonpass", 0);
    online.server.UnlockAt("specialEvents_medievalWar", 1);
    online.server.Start();
  }

  void SetUp() override {
    OneClub::SetUp();
    for (Player* player : online.All()) ExpectTheNetworkToFail(*player);
    for (Player* player : online.All()) player->Do("clock 2030-01-04T09:00:00.0000000Z");
    for (Player* player : online.All()) player->Kill();
    // Only Anna plays in every test; one that plays Bruno starts him, so that he does not run a
    // frame with each of hers where nothing looks at him.
    anna.StartAtHome();
    database = online.server.DatabaseFile();
    tomatoes = Held(0, "ingredients.tomato") + Held(1, "ingredients.tomato");
    cards = Held(0, "tombola.tokenCard");
  }

  int64_t Held(int player, const std::string& currency) {
    return Balance(database, ids[player], currency);
  }
  int64_t Query(const std::string& sql) { return Count(database, sql, {ids[0]}); }
  /// A tournament match of Anna's, started and ended by calls, won or lost 11 to 4.
  void PlayATournamentMatch(const std::string& id, bool won) {
    const Json start = Json::Object(
        {{"matchConfigKey", "Table_Tournament"}, {"matchId", id}, {"matchResult", Json::Object()}});
    ASSERT_EQ(Call(anna, "StartMatch", start)["Confirm"], Json(true))
        << Call(anna, "Tournament_GetStatus")["status"].ToString();
    const Json result = Json::Object({{"result", won ? 1 : 2},
                                      {"teamId", 0},
                                      {"matchScore", Json::Array({won ? 11 : 4, won ? 4 : 11})}});
    Call(anna, "EndMatch",
         Json::Object(
             {{"matchConfigKey", "Table_Tournament"}, {"matchId", id}, {"matchResult", result}}));
  }
  /// The tournament's screen of the game started again, which reads the run that calls left.
  void OpenTheTournamentAfresh() {
    anna.Kill();
    anna.StartAtHome();
    ComeHome(anna);
    anna.Do("open TournamentPanel");
    anna.WaitFor("TournamentPanel/Screen/Body/Footer");
    anna.Step(2);
  }
  /// The chest of a place among `ranks`' prizes, by the place of Anna's club in `teams`.
  int64_t ChestOfThePlace(const Json& teams, const Json& ranks) const {
    int place = 0;
    for (const Json& team : teams.Items()) {
      const Json& id = team.Contains("clubId") ? team["clubId"] : team["team"]["_id"];
      if (id.AsString() == clubId) place = team["rank"].AsInt();
    }
    int64_t chest = 0;
    for (const Json& prizes : ranks.Items()) {
      if (prizes["rank"].AsInt() != place) continue;
      for (const Json& prize : prizes["prizes"].Items()) chest += prize["value"].Int64Or(0);
    }
    return chest;
  }

  /// Anna's seats at the tombola, and the cards on them.
  int64_t Seats() { return Query("SELECT COUNT(*) FROM tombola_seats WHERE user_id = ?"); }
  /// Each of her seats holds two cards.
  int64_t CardsSeated() { return 2 * Seats(); }
  int64_t DrawsRedeemed() {
    return Query("SELECT COUNT(*) FROM tombola_draws WHERE user_id = ? AND redeemed = 1");
  }
  const Json kSeat = Json::Object({{"cardType", "tombola_tokenCard"}, {"quantity", 2}});

  /// The tomatoes that Anna has given to Bruno's requests.
  int64_t Given() {
    return Query("SELECT COUNT(*) FROM food_truck_request_donations WHERE donor_id = ?");
  }
  /// Bruno's open request that Anna may still give to, asked for now when there is none.
  std::string Request() {
    // Open still for the round's kill and its restarts, as a request lives only up to the wait
    // for the next, and given to less than twice.
    const DateTime now = anna.Now();
    const DateTime through = now + TimeSpan::FromMinutes(10);
    if (!request.empty() &&
        Count(database,
              "SELECT COUNT(*) FROM food_truck_requests r WHERE r.id = ? AND r.expires_at > ? "
              "AND (SELECT COUNT(*) FROM food_truck_request_donations d WHERE d.request_id = "
              "r.id AND d.donor_id = ?) < 2",
              {request, std::to_string(through.Ticks()), ids[0]}) == 1) {
      return request;
    }
    // Past the wait between two requests.
    anna.Skip(TimeSpan::FromMinutes(31));
    const Json asked = Call(bruno, "Donations_Create",
                            Json::Object({{"donationType", "ingredientsDonation"},
                                          {"data", Json::Object({{"rewardId", "tomato"}})}}));
    request = asked["donationData"]["id"].StringOr("");
    EXPECT_FALSE(request.empty()) << asked.ToString();
    return request;
  }

  /// The coins that Anna's climb holds now, to be paid by its redeem.
  int64_t ClimbHolds() {
    const Json status = Call(anna, "Aycw_GetStatus")["status"];
    const int step = status["playerData"]["currentStep"].IntOr(0);
    int64_t held = 0;
    for (const Json& checkpoint : status["checkpointsAggregated"].Items()) {
      if (checkpoint["position"].IntOr(0) > step) break;
      held = 0;
      for (const Json& prize : checkpoint["prizes"].Items()) {
        if (prize["type"] == "Coins") held += prize["value"].AsInt64();
      }
    }
    return held;
  }
  static Json Match(const std::string& table, const std::string& matchId, bool ended) {
    Json result = Json::Object();
    if (ended)
      result = Json::Object({{"result", 1}, {"teamId", 0}, {"matchScore", Json::Array({11, 4})}});
    return Json::Object({{"matchConfigKey", table}, {"matchId", matchId}, {"matchResult", result}});
  }
  /// Anna climbs a step, with a match against bots that she wins.
  void Climb(int match) {
    const std::string id = Format("climb-{0}", match);
    Call(anna, "StartMatch", Match("Table_AYCW", id, false));
    Call(anna, "EndMatch", Match("Table_AYCW", id, true));
  }

  /// The rival castle's health, which Anna's attacks take.
  int64_t Castle() {
    const Json status = Call(anna, "MedievalWar_GetStatus")["status"];
    if (rival.empty()) {
      for (const auto& team : status["round"]["teams"].Items()) {
        if (team["clubId"].AsString() != clubId) rival = team["clubId"].AsString();
      }
      EXPECT_TRUE(
          Call(anna, "MedievalWar_SetTarget", Json::Object({{"clubTargetId", rival}}))["result"]
              .BoolOr(false));
    }
    for (const auto& team : status["round"]["teams"].Items()) {
      if (team["clubId"] == rival) return team["castleHP"].AsInt64();
    }
    return -1;
  }

  /// Whether the team war's round still takes matches.
  bool TeamWarRoundOn() {
    const std::string now = std::to_string(anna.Now().Ticks());
    return Count(database,
                 "SELECT COUNT(*) FROM calendar_instances WHERE event_type LIKE 'teamWar%' AND "
                 "active_start <= ? AND active_end > ?",
                 {now, now}) > 0;
  }
  /// The balls that Anna's ship has loaded in the team war.
  int64_t Balls() { return Call(anna, "TeamWar_GetStatus")["status"]["teamUsScore"].IntOr(0); }
  /// What Anna has fed the mascot in the fat race.
  int64_t Fed() {
    const Json race = Call(anna, "FatRace_GetStatus");
    for (const Json& player : race["player"].Items()) {
      if (player["userId"] == ids[0]) return player["score"].AsInt64();
    }
    return 0;
  }

  std::string database;
  int64_t tomatoes = 0, cards = 0;
  /// The tomatoes that Anna has fed the mascot.
  int64_t fed = 0;
  std::string request, rival;
};

TEST_F(KilledLive, NoSeatDrawDonationClimbAttackOrFeedIsLostOrCountedTwice) {
  std::mt19937 random(Seed());
  bruno.StartAtHome();
  // Two turns of the actions at least, whatever the rounds asked for.
  for (int round = 0; round < std::max(Rounds(), 12); ++round) {
    // Each action in turn, the tombola first: with the game killed while the call it sent waits
    // for its answer, then with the server killed once it has made the call; then anything.
    const int cycle = round / 6;
    int action = cycle < 2 ? round % 6 : static_cast<int>(random() % 6);
    // Each new request of Bruno's moves the clock on past the wait between two, which many rounds
    // take beyond the team war's round: a broadside then is an attack on the siege's castle.
    if (cycle >= 2 && action == 4 && !TeamWarRoundOn()) action = 3;
    const Instant instant = cycle < 2 ? Instant::Unanswered : DrawInstant(random);
    const int victim = cycle < 2 ? cycle : static_cast<int>(random() % 3);
    static constexpr const char* kActions[] = {"tombola", "donation",  "climb",
                                               "attack",  "broadside", "feed"};
    const std::string what = Told(round, kActions[action], instant, victim);
    SCOPED_TRACE(what);
    const auto killed = [&] {
      KillAndStart(online, anna, victim);
      anna.Step(3);
    };
    if (action == 0) {
      // A seat in the next slot: the same call again sits nobody twice.
      const int64_t seats = Seats();
      Send(anna, instant, "Tombola_Play", kSeat, random);
      killed();
      const Json seat = Call(anna, "Tombola_Play", kSeat)["matchData"];
      EXPECT_EQ(Seats(), seats + 1);
      EXPECT_EQ(Held(0, "tombola.tokenCard") + CardsSeated(), cards);
      // The slot starts, its draw is played, and the redeem pays it once. The slot may have
      // started already, while the server was down.
      const DateTime slot = DateTime::Parse(seat["startTime"].AsString()).ToUniversalTime();
      const DateTime now = anna.Now();
      if (slot > now) anna.Skip(slot - now + TimeSpan::FromSeconds(1));
      const Json match = Call(anna, "Tombola_Play", kSeat)["matchData"];
      EXPECT_EQ(Seats(), seats + 1);
      const Json redeem = Json::Object({{"startTimeAt", match["startTime"]}});
      const int64_t coins = Held(0, "coins");
      const int64_t owed = Call(anna, "Tombola_GetStatus")["unredeemed"]["coins"].IntOr(0);
      const int64_t redeemed = DrawsRedeemed();
      Send(anna, DrawInstant(random), "Tombola_Redeem", redeem, random);
      killed();
      Call(anna, "Tombola_Redeem", redeem);
      Call(anna, "Tombola_Redeem", redeem);
      EXPECT_EQ(DrawsRedeemed(), redeemed + 1);
      EXPECT_EQ(Held(0, "coins"), coins + owed);
      EXPECT_EQ(Held(0, "tombola.tokenCard") + CardsSeated(), cards);
    }
    if (action == 1) {
      const Json give =
          Json::Object({{"donationType", "ingredientsDonation"}, {"donationId", Request()}});
      const int64_t given = Given();
      Send(anna, instant, "Donations_Donate", give, random);
      killed();
      // Given once, or not yet and then by the tap made again.
      if (Given() == given) Call(anna, "Donations_Donate", give);
      EXPECT_EQ(Given(), given + 1);
      EXPECT_EQ(Held(0, "ingredients.tomato") + Held(1, "ingredients.tomato") + fed, tomatoes);
      EXPECT_EQ(Held(1, "ingredients.tomato") - tomatoes / 2, Given());
    }
    if (action == 2) {
      // Up to the first checkpoint, whose insurance the redeem pays.
      for (int match = 0; match < 3; ++match) Climb(round * 3 + match);
      const int64_t coins = Held(0, "coins");
      const int64_t holds = ClimbHolds();
      EXPECT_GT(holds, 0);
      const Json reward = Json::Object({{"reward", "AYCWReward"}});
      Send(anna, instant, "RedeemReward", reward, random);
      killed();
      Call(anna, "RedeemReward", reward);
      Call(anna, "RedeemReward", reward);
      EXPECT_EQ(Held(0, "coins"), coins + holds);
      EXPECT_EQ(Call(anna, "Aycw_GetStatus")["status"]["playerData"]["currentStep"], Json(0));
    }
    // A started war match won around the kill: what `score` reads moves once, by the result
    // sent again if the first was lost, and once more moves it no further; no war bomb is spent.
    const auto wonOnce = [&](const char* table, const std::string& id, const auto& score) {
      const int64_t before = score();
      const int64_t bombs = Held(0, "warbomb");
      Send(anna, instant, "EndMatch", Match(table, id, true), random);
      killed();
      if (score() == before) Call(anna, "EndMatch", Match(table, id, true));
      const int64_t after = score();
      Call(anna, "EndMatch", Match(table, id, true));
      EXPECT_EQ(score(), after);
      EXPECT_EQ(Held(0, "warbomb"), bombs);
      return after - before;
    };
    if (action == 3) {
      Castle();  // aims at the rival's castle first
      const std::string id = Format("attack-{0}", round);
      Call(anna, "StartMatch", Match("Table_MW", id, false));
      EXPECT_LT(wonOnce("Table_MW", id, [&] { return Castle(); }), 0) << "the castle is struck";
    }
    if (action == 4) {
      // A win in the team war against a bot's ship loads a ball.
      const std::string id = Format("broadside-{0}", round);
      ASSERT_EQ(Call(anna, "StartMatch", Match("Table_TW", id, false))["Confirm"], Json(true));
      EXPECT_GT(wonOnce("Table_TW", id, [&] { return Balls(); }), 0);
    }
    if (action == 5) {
      // Two tomatoes fed once, or not yet and then by the feed made again.
      const Json feed = Json::Object({{"quantity", 2}});
      const int64_t before = Fed();
      const int64_t held = Held(0, "ingredients.tomato");
      Send(anna, instant, "FatRace_AddResources", feed, random);
      killed();
      if (Fed() == before) Call(anna, "FatRace_AddResources", feed);
      fed += 2;
      EXPECT_EQ(Held(0, "ingredients.tomato"), held - 2);
      EXPECT_GT(Fed(), before);
      EXPECT_EQ(Held(0, "ingredients.tomato") + Held(1, "ingredients.tomato") + fed, tomatoes);
    }
  }
}

// A war match, at the siege's table or the pirates', started around a kill and then won or given
// back, each also around a kill: its bomb and fee are taken once, and the match is either won once
// or given back once, never both; a start sent again takes nothing more.
TEST_F(KilledLive, AWarMatchStartedAroundAKillIsChargedOnceAndWonOrGivenBackOnce) {
  std::mt19937 random(Seed());
  // The same call again, once the match is settled the other way, is refused.
  anna.Expect("The match has been refunded");
  for (int round = 0; round < Rounds(); ++round) {
    const bool siege = random() % 2 == 0;
    const bool won = random() % 2 == 0;
    const Instant instant = DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    const std::string what =
        Told(round, Format("{0} {1}", siege ? "siege" : "pirates", won ? "won" : "given back"),
             instant, victim);
    SCOPED_TRACE(what);
    const auto killed = [&] {
      KillAndStart(online, anna, victim);
      anna.Step(3);
    };
    const char* table = siege ? "Table_MW" : "Table_TW";
    if (siege) Castle();  // aims at the rival's castle first
    const auto score = [&] { return siege ? Castle() : Balls(); };
    const std::string id = Format("war-{0}", round);
    const int64_t bombs = Held(0, "warbomb"), tokens = Held(0, "tokens");
    const int64_t before = score();
    Send(anna, instant, "StartMatch", Match(table, id, false), random);
    killed();
    const bool started = Count(database,
                               "SELECT COUNT(*) FROM played_matches WHERE user_id = ? AND "
                               "match_id = ?",
                               {ids[0], id}) == 1;
    EXPECT_EQ(Held(0, "warbomb"), bombs - started);
    EXPECT_EQ(Held(0, "tokens"), tokens - 5 * started);
    ASSERT_EQ(Call(anna, "StartMatch", Match(table, id, false))["Confirm"], Json(true));
    EXPECT_EQ(Held(0, "warbomb"), bombs - 1) << "taken once";
    EXPECT_EQ(Held(0, "tokens"), tokens - 5);
    const Json matchId = Json::Object({{"matchId", id}});
    if (won) {
      Send(anna, DrawInstant(random), "EndMatch", Match(table, id, true), random);
      killed();
      if (score() == before) Call(anna, "EndMatch", Match(table, id, true));
      Call(anna, "RefundTable_consume", matchId);
    } else {
      Send(anna, DrawInstant(random), "RefundTable_consume", matchId, random);
      killed();
      Call(anna, "RefundTable_consume", matchId);
      anna.Try("call EndMatch " + Match(table, id, true).ToString());
    }
    anna.Step(1);
    EXPECT_EQ(Held(0, "warbomb"), bombs - won);
    EXPECT_EQ(Held(0, "tokens"), tokens - 5 * won);
    if (won) EXPECT_NE(score(), before) << "the win counts";
    if (!won) EXPECT_EQ(score(), before) << "a match given back counts nothing";
  }
}

// The free rungs of the siege's and the pirates' ladders, each reached by war matches won and
// redeemed by Anna with her game, the server or both killed around the redeem: each is paid once.
TEST_F(KilledLive, NoRungOfAWarsLadderIsLostOrPaidTwice) {
  std::mt19937 random(Seed());
  const auto balances = [&] { return AllHeld(database, ids[0]); };
  int matches = 0;
  bool siege = false;
  const auto ladder = [&] {
    return Call(anna, siege ? "MedievalWar_GetStatus"
                            : "TeamWar_GetStatus")["status"]["intermediatePrizes"];
  };
  // The first free rung still to be paid of the war's ladder, or null.
  const auto next = [&] {
    const Json before = ladder();
    for (const Json& each : before["intermediatePrizes"].Items()) {
      if (!each["redeemedFree"].AsBool()) return each;
    }
    return Json();
  };
  for (int round = 0; round < Rounds(); ++round) {
    siege = random() % 2 == 0;
    Json rung = next();
    // The other war's, once this one's free rungs are paid; both paid, the next week's wars.
    if (rung.IsNull()) siege = !siege, rung = next();
    if (rung.IsNull()) {
      anna.Skip(TimeSpan::FromDays(7));
      rival.clear();
      rung = next();
    }
    ASSERT_FALSE(rung.IsNull()) << "a rung to climb to";
    const char* table = siege ? "Table_MW" : "Table_TW";
    const Instant instant = DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    const int wins = rung["minVictories"].AsInt();
    const std::string what =
        Told(round, Format("{0} rung {1}", siege ? "siege" : "pirates", wins), instant, victim);
    SCOPED_TRACE(what);
    if (siege) Castle();  // aims at the rival's castle
    while (ladder()["intermediatePrizesMatchWon"].AsInt() < wins) {
      const std::string id = Format("rung-{0}", ++matches);
      ASSERT_EQ(Call(anna, "StartMatch", Match(table, id, false))["Confirm"], Json(true));
      Call(anna, "EndMatch", Match(table, id, true));
    }
    int64_t prize = 0;
    for (const Json& each : rung["prizesFree"].Items()) prize += each["value"].Int64Or(0);
    const int64_t held = balances();
    const Json redeem =
        Json::Object({{"reward", siege ? "MedievalWarReward" : "TeamWarReward"},
                      {"data", Json::Object({{"type", "free"}, {"minVictories", wins}})}});
    Send(anna, instant, "RedeemReward", redeem, random);
    KillAndStart(online, anna, victim);
    anna.Step(3);
    Call(anna, "RedeemReward", redeem);
    Call(anna, "RedeemReward", redeem);
    bool paid = false;
    const Json after = ladder();
    for (const Json& each : after["intermediatePrizes"].Items()) {
      if (each["minVictories"].AsInt() == wins) paid = each["redeemedFree"].AsBool();
    }
    EXPECT_TRUE(paid);
    EXPECT_EQ(balances(), held + prize) << rung.ToString();
  }
}

// The chests at the end of each week's wars and race, redeemed by Anna with her game, the server or
// both killed around the redeem: the siege's, which her club wins against bots with her attacks;
// the pirates' chest, in a week where her club's ship outscores the bots', or else its
// consolation; the club chest, in the weeks of enough points; the fat race's chest of her club's
// place; her club's division's chest of the week's round; and her league place's prize. Each
// week's is paid once.
TEST_F(KilledLive, NoChestOfAWarsEndIsLostOrPaidTwice) {
  std::mt19937 random(Seed());
  const auto balances = [&] { return AllHeld(database, ids[0]); };
  const auto siege = [&] { return Call(anna, "MedievalWar_GetStatus")["status"]; };
  const auto pirates = [&] { return Call(anna, "TeamWar_GetStatus")["status"]; };
  int matches = 0, won = 0;
  const auto win = [&](const char* table) {
    ++won;
    const std::string id = Format("chest-{0}", ++matches);
    ASSERT_EQ(Call(anna, "StartMatch", Match(table, id, false))["Confirm"], Json(true));
    Call(anna, "EndMatch", Match(table, id, true));
  };
  int round = 0;
  // Redeems `reward` around a kill, then twice more: it pays `prize` once.
  const auto redeemOnce = [&](const std::string& reward, int64_t prize, std::mt19937& random,
                              const Json& data = Json()) {
    const Instant instant = DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    const std::string what = Told(round++, reward, instant, victim);
    SCOPED_TRACE(what);
    const int64_t held = balances();
    Json redeem = Json::Object({{"reward", reward}});
    if (!data.IsNull()) redeem.Set("data", data);
    Send(anna, instant, "RedeemReward", redeem, random);
    KillAndStart(online, anna, victim);
    anna.Step(3);
    Call(anna, "RedeemReward", redeem);
    Call(anna, "RedeemReward", redeem);
    EXPECT_EQ(balances(), held + prize);
  };
  const DateTime friday = anna.Now().Date() + TimeSpan::FromHours(9);
  for (int week = 0; week < std::max(Rounds() / 4, 3); ++week) {
    const DateTime start = friday + TimeSpan::FromDays(7 * week);
    anna.SkipTo(start);
    // The week's wars, from a Friday morning: three attacks won on the siege, as many as its chest
    // asks; and on the pirates' ship, more balls than the bots' ship loads by the war's end in
    // the weeks of the chest, or one in those of the consolation.
    const bool outscored = week % 2 == 0;
    won = 0;
    std::cout << Format("seed {0}, week {1}: the pirates' {2}", Seed(), week,
                        outscored ? "chest" : "consolation")
              << std::endl;
    rival.clear();
    Castle();
    for (int attack = 0; attack < 3; ++attack) win("Table_MW");
    // And wins for coins, which the week's league round counts, for a place among its prizes.
    for (int match = 0; match < 4; ++match) win("Table_4");
    // A start refused, as for want of bombs, ends the journey rather than loop for good.
    while (Balls() < (outscored ? 40 : 1) && !HasFatalFailure()) win("Table_TW");
    if (HasFatalFailure()) return;
    // The race from its start at ten, fed as much as its chest asks.
    anna.SkipTo(start + TimeSpan::FromMinutes(61));
    Call(anna, "FatRace_AddResources", Json::Object({{"quantity", 20}}));
    // Sunday 20:00: both wars are over, the siege's end shows until Monday noon.
    anna.SkipTo(start + TimeSpan::FromHours(24 * 2 + 11) + TimeSpan::FromMinutes(1));
    const Json ended = siege();
    ASSERT_EQ(ended["warStatus"].AsString(), "Ended") << ended.ToString();
    const int64_t chest = ChestOfThePlace(ended["round"]["teams"], ended["prizes"]);
    ASSERT_GT(chest, 0) << ended.ToString();
    redeemOnce("MedievalWarReward", chest, random);
    EXPECT_TRUE(siege()["player"]["redeemed"].AsBool());
    const Json previous = pirates()["previousWar"];
    ASSERT_EQ(previous["result"].AsInt() >= 0, outscored) << previous.ToString();
    // The chest's coins and tokens, or the consolation's coins.
    redeemOnce(outscored ? "TeamWarReward" : "TeamWarNotificationReward", outscored ? 1020 : 200,
               random);
    EXPECT_TRUE(pirates()["previousWar"][outscored ? "redeemed" : "notified"].AsBool());
    // The club chest, open from Saturday to the week's end to a member of enough points, ten a win:
    // opened once, and paid with it.
    {
      const auto opened = [&] {
        return Count(database, "SELECT COUNT(*) FROM club_chest_redeems WHERE user_id = ?",
                     {ids[0]});
      };
      const int64_t before = opened(), held = balances();
      const Instant instant = DrawInstant(random);
      const int victim = static_cast<int>(random() % 3);
      const std::string what = Told(round++, "ClubChestReward", instant, victim);
      SCOPED_TRACE(what);
      const Json redeem = Json::Object({{"reward", "ClubChestReward"}});
      Send(anna, instant, "RedeemReward", redeem, random);
      KillAndStart(online, anna, victim);
      anna.Step(3);
      Call(anna, "RedeemReward", redeem);
      Call(anna, "RedeemReward", redeem);
      const bool enough = 10 * won >= 50;
      EXPECT_EQ(opened(), before + (enough ? 1 : 0)) << "the club chest opened once";
      if (enough) EXPECT_GT(balances(), held) << "and paid";
      if (!enough) EXPECT_EQ(balances(), held) << "under the threshold, nothing";
    }
    // Sunday 22:00: the race is over, and shows until midnight.
    anna.SkipTo(start + TimeSpan::FromHours(24 * 2 + 13) + TimeSpan::FromMinutes(5));
    const Json race = Call(anna, "FatRace_GetStatus");
    const int64_t place = ChestOfThePlace(race["team"], race["prizePreviews"]);
    ASSERT_GT(place, 0) << race.ToString();
    redeemOnce("FatRaceReward", place, random);
    EXPECT_TRUE(Call(anna, "FatRace_GetStatus")["redeemed"].AsBool());
    // Monday: the club's division round is over with the week, and its chest waits.
    anna.SkipTo(start + TimeSpan::FromHours(24 * 3 - 9) + TimeSpan::FromMinutes(5));
    Call(anna, "OpenApp");
    const auto results = [&] {
      return Texts(database,
                   "SELECT group_id || ' ' || prizes FROM division_results WHERE user_id = ? AND "
                   "cleared = 0",
                   {ids[0]});
    };
    for (const std::string& result : results()) {
      const std::string group = result.substr(0, result.find(' '));
      int64_t chest = 0;
      const Json prizes = Json::Parse(result.substr(result.find(' ') + 1));
      for (const Json& prize : prizes.Items())
        chest += prize["value"].Int64Or(prize["amount"].Int64Or(0));
      std::cout << Format("seed {0}, week {1}: the division's chest of {2}", Seed(), week, chest)
                << std::endl;
      redeemOnce("ClubDivisionReward", chest, random, Json::Object({{"roundId", group}}));
    }
    EXPECT_TRUE(results().IsEmpty()) << "each division's chest redeemed";
    // And the league's round, its place's prize.
    const Json last = Call(anna, "League_GetStatusLast")["status"]["result"];
    std::cout << Format("seed {0}, week {1}: the league's place {2}", Seed(), week,
                        last["rank"].IntOr(0))
              << std::endl;
    if (last["redeemable"].BoolOr(false)) {
      int64_t prize = 0;
      for (const Json& each : last["prizes"].Items())
        prize += each["value"].Int64Or(each["amount"].Int64Or(0));
      redeemOnce("LeagueReward", prize, random);
      EXPECT_TRUE(Call(anna, "League_GetStatusLast")["status"]["result"]["redeemed"].BoolOr(false));
    }
  }
}

// A tier of the season pass and a chest of the super table, each reached by matches won, redeemed
// by Anna with her game, the server or both killed around the redeem: each is paid once.
TEST_F(KilledLive, NoPassTierOrSuperTableChestIsLostOrPaidTwice) {
  std::mt19937 random(Seed());
  struct Paid {
    int wins;
    int64_t coins, tokens, emoji = 0;
  };
  // The season's first free tiers, a hundred points each, four wins.
  const Paid kTiers[] = {{4, 200, 0}, {4, 260, 0}, {4, 0, 6},   {4, 380, 0}, {4, 0, 0, 1},
                         {4, 0, 7},   {4, 560, 0}, {4, 620, 0}, {4, 0, 8},   {4, 740, 0}};
  // The super table's checkpoints: the wins from the one before, and the chest.
  const Paid kChests[] = {{3, 1000, 0}, {3, 2500, 5}, {4, 5000, 10}, {10, 15000, 30}};
  int tiers = 0, chests = 0, matches = 0;
  for (int round = 0; round < Rounds(); ++round) {
    const bool tier = round % 2 == 0 && tiers < static_cast<int>(std::size(kTiers));
    // A tier and a chest with the game killed while the redeem it sent waits for its answer, then
    // with the server killed once it has paid, then both; then anything.
    const bool turn = round < 6;
    const Instant instant = turn ? Instant::Unanswered : DrawInstant(random);
    const int victim = turn ? round / 2 : static_cast<int>(random() % 3);
    const std::string what = Told(round, tier ? "pass tier" : "super chest", instant, victim);
    SCOPED_TRACE(what);
    const Paid& paid = tier ? kTiers[tiers] : kChests[chests % 4];
    const char* table = tier ? "Table_1" : "Table_Vegas";
    for (int won = 0; won < paid.wins; ++won) {
      const std::string id = Format("win-{0}", ++matches);
      Call(anna, "StartMatch", Match(table, id, false));
      Call(anna, "EndMatch", Match(table, id, true));
    }
    const std::string call = tier ? "SeasonPass_RedeemPrize" : "RedeemReward";
    const Json redeem = tier ? Json::Object({{"isFreePass", true}, {"prizeIndex", tiers}})
                             : Json::Object({{"reward", "SuperTableMissionReward"}});
    const int64_t coins = Held(0, "coins"), tokens = Held(0, "tokens");
    const int64_t emoji = Held(0, "emoji.emoji_601");
    Send(anna, instant, call, redeem, random);
    KillAndStart(online, anna, victim);
    anna.Step(3);
    // Paid once, or not yet and then by the redeem made again; once more pays nothing.
    Call(anna, call, redeem);
    Call(anna, call, redeem);
    EXPECT_EQ(Held(0, "coins"), coins + paid.coins);
    EXPECT_EQ(Held(0, "tokens"), tokens + paid.tokens);
    EXPECT_EQ(Held(0, "emoji.emoji_601"), emoji + paid.emoji);
    ++(tier ? tiers : chests);
  }
  EXPECT_EQ(Call(anna, "SeasonPass_GetData")["redeemed"]["standard"].Count(), tiers);
}

// Today's daily bonus claimed from its popup, the game, the server or both killed around the
// claim: once both run again, the day's prize is paid once, or not yet and then once by the claim
// made again, and the next day offers the cycle's next day.
TEST_F(KilledLive, ADailyBonusClaimedAroundAKillIsPaidOnceADay) {
  std::mt19937 random(Seed());
  // Home does not offer it while the season pass shows: its popup opens on the server's cycle.
  const auto claim = [&] {
    if (!anna.Sees("DailyBonusPopup")) {
      ComeHome(anna);  // past the popups that home opens by itself, as the climb's invitation
      anna.Do("daily-bonus " + Call(anna, "DailyBonus_Load")["dailyBonus"].ToString());
      anna.WaitFor("DailyBonusPopup");
      anna.Step(2);
    }
    anna.Tap("Indicator");
  };
  // Two turns of the cycle's seven days.
  for (int round = 0; round < std::min(Rounds(), 14); ++round) {
    const Instant instant = DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    const std::string what = Told(round, "daily bonus", instant, victim);
    SCOPED_TRACE(what);
    const Json cycle = Call(anna, "DailyBonus_Load")["dailyBonus"];
    const int day = cycle["currentDay"].AsInt();
    ASSERT_EQ(day, round % 7) << "each day's claim leads to the next day";
    const int64_t prize = cycle["currentPrizes"][day]["currencies"][0]["value"].AsInt64();
    const int64_t coins = Held(0, "coins");
    Arrange(anna, instant, "DailyBonus_Claim");
    claim();
    WaitToKill(anna, instant, random);
    KillAndStart(online, anna, victim);
    anna.Step(3);
    const int64_t paid = Held(0, "coins") - coins;
    ASSERT_TRUE(paid == 0 || paid == prize) << "paid " << paid << " of " << prize;
    if (paid == 0) {
      claim();
      anna.Step(3);
    }
    // Once more pays nothing.
    EXPECT_FALSE(anna.Try("call DailyBonus_Claim {}")["ok"].AsBool());
    EXPECT_EQ(Held(0, "coins"), coins + prize);
    anna.Kill();
    anna.Skip(TimeSpan::FromDays(1));
    anna.StartAtHome();
  }
}

// The older dig's days: the mission's shovels claimed and each hole dug, the game, the server or
// both killed around each call: the shovels are paid once, each dig spends one shovel on its hole
// once and pays what it hides once, and the call made again pays nothing more.
TEST_F(KilledLive, NoShovelOrHoleOfTheOlderDigIsLostOrPaidTwice) {
  std::mt19937 random(Seed());
  const auto status = [&] { return Call(anna, "ZarovAzar_GetStatus")["status"]; };
  // Its rounds run a week, every other week, from a Monday: the next one from the fixture's Friday.
  anna.Skip(TimeSpan::FromDays(3));
  int matches = 0;
  for (int round = 0, days = 0; round < Rounds() && days < 30;) {
    Json dig = status();
    const auto dug = [](const Json& holes) {
      int count = 0;
      for (const Json& hole : holes.Items()) count += hole.AsBool() ? 1 : 0;
      return count;
    };
    const auto allFound = [](const Json& prizes) {
      for (const Json& prize : prizes.Items()) {
        if (!prize["redeemed"].AsBool()) return false;
      }
      return true;
    };
    if (dig.IsNull() || (dig["mission"]["completed"].AsBool() &&
                         (dig["shovels"].AsInt() == 0 || allFound(dig["prizes"])))) {
      // The day's shovels are spent or its prizes found, which closes its map, or no round runs:
      // the next day.
      anna.Skip(TimeSpan::FromDays(1));
      ++days;
      continue;
    }
    const Instant instant = DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    const Json mission = dig["mission"];
    const int shovels = dig["shovels"].AsInt();
    if (!mission["completed"].AsBool()) {
      const std::string what = Told(round++, "dig mission", instant, victim);
      SCOPED_TRACE(what);
      // The day's mission reached with won matches, then its shovels claimed.
      for (int won = 0;
           won < 5 && !status()["mission"]["completed"].AsBool() &&
           status()["mission"]["currentValue"].AsInt() < mission["targetValue"].AsInt();
           ++won) {
        const std::string id = Format("dig-{0}", ++matches);
        Call(anna, "StartMatch", Match("Table_1", id, false));
        Call(anna, "EndMatch", Match("Table_1", id, true));
      }
      Send(anna, instant, "ZarovAzar_CompleteMission", Json::Object(), random);
      KillAndStart(online, anna, victim);
      anna.Step(3);
      Call(anna, "ZarovAzar_CompleteMission");
      Call(anna, "ZarovAzar_CompleteMission");
      dig = status();
      EXPECT_TRUE(dig["mission"]["completed"].AsBool());
      EXPECT_EQ(dig["shovels"].AsInt(), shovels + mission["reward"].AsInt());
      continue;
    }
    const std::string what = Told(round++, "dig", instant, victim);
    SCOPED_TRACE(what);
    int hole = 0;
    while (dig["holes"][hole].AsBool()) ++hole;
    const int holes = dug(dig["holes"]);
    const int64_t coins = Held(0, "coins"), tokens = Held(0, "tokens");
    const Json request = Json::Object({{"holeId", hole}});
    Send(anna, instant, "ZarovAzar_Dig", request, random);
    KillAndStart(online, anna, victim);
    anna.Step(3);
    // Dug once, or not yet and then by the dig made again; once more is refused.
    if (!status()["holes"][hole].AsBool()) Call(anna, "ZarovAzar_Dig", request);
    EXPECT_FALSE(Call(anna, "ZarovAzar_Dig", request)["result"].AsBool());
    const Json after = status();
    EXPECT_EQ(after["shovels"].AsInt(), shovels - 1);
    EXPECT_EQ(dug(after["holes"]), holes + 1);
    // What the hole hid, paid once: within its prize's range, or nothing.
    int64_t owed[2] = {0, 0}, most[2] = {0, 0};
    for (int index = 0; index < after["prizes"].Count(); ++index) {
      const Json prize = after["prizes"][index];
      if (!prize["redeemed"].AsBool() || dig["prizes"][index]["redeemed"].AsBool()) continue;
      const int currency = prize["type"].AsString() == "big" ? 1 : 0;
      owed[currency] += prize["prizeRangeMin"].AsInt64();
      most[currency] += prize["prizeRangeMax"].AsInt64();
    }
    EXPECT_THAT(Held(0, "coins") - coins,
                testing::AllOf(testing::Ge(owed[0]), testing::Le(most[0])));
    EXPECT_THAT(Held(0, "tokens") - tokens,
                testing::AllOf(testing::Ge(owed[1]), testing::Le(most[1])));
  }
}

// The golden pass bought from its panel or from the store's card, the game, the server or both
// killed around the store's answer: once the store has handed the purchase back, the pass is held
// once, and only when paid, and the store's card no longer offers it.
TEST_F(KilledLive, APassBoughtAroundAKillIsHeldOnceOrNotAtAll) {
  std::mt19937 random(Seed());
  const auto passes = [&] {
    return Query("SELECT COUNT(*) FROM items WHERE user_id = ? AND type = 'purchasedPaidPass'");
  };
  for (int round = 0; round < 3 && passes() == 0; ++round) {
    const Instant instant = DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    const bool paid = round > 0 || random() % 2 == 0;
    const bool fromTheStore = random() % 2 == 0;
    const std::string what =
        Told(round,
             Format("pass {0}{1}", paid ? "paid" : "declined", fromTheStore ? " in the store" : ""),
             instant, victim);
    SCOPED_TRACE(what);
    anna.Do("season-popups off");
    if (fromTheStore) {
      anna.Do("open Store");
      anna.WaitFor("SeasonPassArea/Card/GoldenPass");
      anna.Step(2);
      anna.Tap("SeasonPassArea/Card/GoldenPass");
    } else {
      anna.Do("open SeasonPassPanel");
      anna.WaitFor("SeasonPassPanel");
      anna.Step(2);
      anna.Tap("Pass/BuyPass");
    }
    anna.WaitFor("SeasonPassBuyPopup");
    anna.Step(1);
    BuyAroundAKill(online.server, anna, "SeasonPassBuyPopup/WithoutPass/Buy", paid, instant, victim,
                   random);
    EXPECT_EQ(passes(), paid ? 1 : 0);
    // A declined purchase whose withdrawal the kill cut blocks another for five minutes at most.
    anna.Skip(TimeSpan::FromMinutes(6));
  }
  EXPECT_EQ(passes(), 1);
  anna.Do("open Store");
  anna.WaitFor("Store");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("SeasonPassArea/Card/GoldenPass")) << "held, the store offers it no more";
  anna.Do("season-popups off");
  anna.Do("open SeasonPassPanel");
  anna.WaitFor("SeasonPassPanel");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("Pass/BuyPass")) << "held, the pass is not sold again";
}

// The golden pass's offer stands open in Anna's game while the same account's other game buys the
// pass, the other game, the server or both killed around the store's answer: once the store has
// handed the purchase back, the pass is held once, and Anna's offer takes it as bought, asking the
// store for no second one.
TEST_F(KilledLive, AGoldenPassBoughtAroundAKillWhileItsOfferStandsIsHeldOnceAndTakenAsBought) {
  std::mt19937 random(Seed());
  const auto passes = [&] {
    return Query("SELECT COUNT(*) FROM items WHERE user_id = ? AND type = 'purchasedPaidPass'");
  };
  const auto offer = [](Player& player) {
    player.Do("season-popups off");
    player.Do("open SeasonPassPanel");
    player.WaitFor("SeasonPassPanel");
    player.Step(2);
    player.Tap("Pass/BuyPass");
    player.WaitFor("SeasonPassBuyPopup/WithoutPass/Buy");
    player.Step(1);
  };
  offer(anna);
  Player other({.server = online.server.Address(), .seed = 2, .with = &anna});
  other.TakeTheDeviceOf(anna);
  ExpectTheNetworkToFail(other);
  other.StartAtHome();
  offer(other);
  const Instant instant = DrawInstant(random);
  const int victim = static_cast<int>(random() % 3);
  const std::string what = Told(0, "the other game's pass", instant, victim);
  BuyAroundAKill(online.server, other, "SeasonPassBuyPopup/WithoutPass/Buy", true, instant, victim,
                 random);
  other.Kill();
  EXPECT_EQ(passes(), 1) << what << ": held once the store handed it back";
  anna.Do("heal");
  // Anna taps Buy at some instant after the pass came in, whether or not her offer knows it yet.
  anna.Step((random() % 50) / 10.0);
  const bool standing = anna.CanTap("SeasonPassBuyPopup/WithoutPass/Buy");
  std::cout << what << (standing ? ": the offer's Buy tapped" : ": the offer closed by itself")
            << std::endl;
  if (standing) {
    anna.Tap("SeasonPassBuyPopup/WithoutPass/Buy");
    anna.Step(1);
    EXPECT_FALSE(anna.Sees("SystemDialog")) << what << ": the store asked for a pass held";
    if (anna.CanTap("SystemDialog/Decline")) anna.Tap("SystemDialog/Decline");
    EXPECT_FALSE(anna.SeesWithin("Toast", 3)) << what << ": " << anna.Text("Toast");
    anna.Step(3);
  }
  EXPECT_FALSE(anna.Sees("SeasonPassBuyPopup")) << what << ": the offer has closed";
  EXPECT_FALSE(anna.Sees("Pass/BuyPass")) << what << ": the pass shown held";
  EXPECT_EQ(passes(), 1) << what << ": held once";
}

// The golden pass's panel or the store's page stands in Anna's game, with no offer over it, while
// the same account's other game buys the pass, the other game, the server or both killed around the
// store's answer: once the store has handed the purchase back, the pass is held once, and Anna's
// panel shows it held and celebrates it once, or her store offers it no more, by itself or at the
// latest as her offer's Buy finds it held, the store asked for no second one.
TEST_F(KilledLive, AGoldenPassBoughtAroundAKillWhileItsPanelOrTheStoreStandsIsShownHeldOnce) {
  std::mt19937 random(Seed());
  const auto passes = [&] {
    return Query("SELECT COUNT(*) FROM items WHERE user_id = ? AND type = 'purchasedPaidPass'");
  };
  const std::string buy = "SeasonPassBuyPopup/WithoutPass/Buy";
  const std::string card = "SeasonPassArea/Card/GoldenPass";
  const auto panel = [](Player& player) {
    player.Do("season-popups off");
    player.Do("open SeasonPassPanel");
    player.WaitFor("SeasonPassPanel");
    player.Step(2);
  };
  const bool onTheStore = random() % 2 == 0;
  if (onTheStore) {
    anna.Do("season-popups off");
    anna.Do("open Store");
    anna.WaitFor(card);
    anna.Step(2);
  } else {
    panel(anna);
  }
  Player other({.server = online.server.Address(), .seed = 2, .with = &anna});
  other.TakeTheDeviceOf(anna);
  ExpectTheNetworkToFail(other);
  other.StartAtHome();
  panel(other);
  other.Tap("Pass/BuyPass");
  other.WaitFor(buy);
  other.Step(1);
  const Instant instant = DrawInstant(random);
  const int victim = static_cast<int>(random() % 3);
  const std::string what = Told(
      0,
      onTheStore ? "the other game's pass over the store" : "the other game's pass over the panel",
      instant, victim);
  SCOPED_TRACE(what);
  BuyAroundAKill(online.server, other, buy, true, instant, victim, random);
  other.Kill();
  EXPECT_EQ(passes(), 1) << what << ": held once the store handed it back";
  anna.Do("heal");
  // The offer opened from a panel or a card that has not heard of the pass finds it held at its
  // Buy.
  const auto buyAgain = [&](const std::string& opener) {
    anna.Tap(opener);
    if (!anna.SeesWithin(buy, 5)) return;
    anna.Step(1);
    if (anna.CanTap(buy)) anna.Tap(buy);
    anna.Step(1);
    EXPECT_FALSE(anna.Sees("SystemDialog")) << what << ": the store asked for a pass held";
    if (anna.CanTap("SystemDialog/Decline")) anna.Tap("SystemDialog/Decline");
  };
  if (onTheStore) {
    bool gone = !anna.Sees(card);
    for (int waited = 0; waited < 10 && !gone; ++waited) {
      anna.Step(1);
      gone = !anna.Sees(card);
    }
    std::cout << what << (gone ? ": the store's card gone by itself" : ": the card still stood")
              << std::endl;
    if (!gone) buyAgain(card);
    anna.Step(5);
    EXPECT_FALSE(anna.Sees("SeasonPassBuyPopup")) << what << ": no offer stands";
    EXPECT_FALSE(anna.Sees(card)) << what << ": held, the store offers it no more";
    EXPECT_EQ(passes(), 1) << what << ": held once";
    return;
  }
  bool celebrated = anna.SeesWithin("PassBought", 10);
  std::cout << what << (celebrated ? ": celebrated by the panel" : ": not yet celebrated")
            << std::endl;
  if (!celebrated && anna.CanTap("Pass/BuyPass")) {
    buyAgain("Pass/BuyPass");
    celebrated = anna.SeesWithin("PassBought", 10);
  }
  EXPECT_TRUE(celebrated) << what << ": the pass is celebrated";
  if (anna.CanTap("PassBought/Card/Continue")) anna.Tap("PassBought/Card/Continue");
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("PassBought")) << what << ": celebrated once";
  EXPECT_FALSE(anna.Sees("SeasonPassBuyPopup")) << what << ": no offer stands";
  EXPECT_FALSE(anna.Sees("Pass/BuyPass")) << what << ": the pass shown held";
  EXPECT_FALSE(anna.Sees("Toast")) << what << ": " << anna.Text("Toast/Plate/Message");
  EXPECT_EQ(passes(), 1) << what << ": held once";
}

// The same account's two games stand on the golden pass's offer, and both tap Buy: the first's
// store sheet is paid or declined, that game, the server or both killed around the store's answer,
// while the other's Buy is refused before its store sheet opens. Once the store has handed the
// purchase back, the pass is held once when paid and not at all when declined, and the store was
// paid once; a purchase declined leaves the pass to be bought again once no purchase is under way.
TEST_F(KilledLive, TwoGamesOfOneAccountBuyingThePassAroundAKillArePaidOnce) {
  std::mt19937 random(Seed());
  const auto passes = [&] {
    return Query("SELECT COUNT(*) FROM items WHERE user_id = ? AND type = 'purchasedPaidPass'");
  };
  const auto paidFor = [&] {
    return Query(
        "SELECT COUNT(*) FROM purchasing_transactions WHERE user_id = ? AND state = 'done' AND "
        "product <> '' AND purchasable = 'seasonPassBundle'");
  };
  const std::string buy = "SeasonPassBuyPopup/WithoutPass/Buy";
  const auto offer = [&](Player& player) {
    player.Do("season-popups off");
    player.Do("open SeasonPassPanel");
    player.WaitFor("SeasonPassPanel");
    player.Step(2);
    player.Tap("Pass/BuyPass");
    player.WaitFor(buy);
    player.Step(1);
  };
  Player other({.server = online.server.Address(), .seed = 2, .with = &anna});
  other.TakeTheDeviceOf(anna);
  ExpectTheNetworkToFail(other);
  other.StartAtHome();
  for (int round = 0; round < 3 && passes() == 0; ++round) {
    const Instant instant = DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    const bool paid = round > 0 || random() % 2 == 0;
    const std::string what =
        Told(round, paid ? "two games' pass paid" : "two games' pass declined", instant, victim);
    SCOPED_TRACE(what);
    offer(anna);
    offer(other);
    Arrange(anna, instant, "Purchasing_CompletePurchase");
    anna.Tap(buy);
    anna.WaitFor("SystemDialog");
    other.Tap(buy);
    other.Step(2);
    EXPECT_FALSE(other.Sees("SystemDialog")) << what << ": the store asked to be paid again";
    if (other.CanTap("SystemDialog/Decline")) other.Tap("SystemDialog/Decline");
    AnswerTheStoreAroundAKill(online.server, anna, paid, instant, victim, random);
    EXPECT_EQ(passes(), paid ? 1 : 0) << what << ": held once the store handed it back";
    EXPECT_EQ(paidFor(), passes()) << what << ": the store paid for each pass held, once";
    // A purchase under way blocks another for five minutes at most.
    anna.Skip(TimeSpan::FromMinutes(6));
    other.Kill();
    other.StartAtHome();
  }
  EXPECT_EQ(passes(), 1);
  EXPECT_EQ(paidFor(), 1);
}

// The siege's free bombs, which every member of a club in the war is given on the evening before
// each week's siege, redeemed from their scroll at home with Anna's game, the server or both killed
// around the redeem: each week's is paid once, or still waits in the inbox and is paid by its
// scroll's redeem then; a redeem made again pays nothing.
TEST_F(KilledLive, NoBombsOfTheSiegesBroadcastAreLostOrPaidTwice) {
  std::mt19937 random(Seed());
  anna.Expect("not redeemed");
  const auto paid = [&] {
    return Query("SELECT COUNT(*) FROM mw_broadcasts WHERE user_id = ? AND paid = 1");
  };
  const auto given = [&] { return Query("SELECT COUNT(*) FROM mw_broadcasts WHERE user_id = ?"); };
  // Monday 19:00, in the six hours before Tuesday's siege.
  const DateTime monday = anna.Now().Date() + TimeSpan::FromDays(3) + TimeSpan::FromHours(19);
  // Opens the scroll from the inbox and taps its redeem.
  const auto redeem = [&] {
    ComeHome(anna);
    anna.Tap("Inbox");
    anna.Tap("MedievalWarBroadcastNotification/Positive");
    anna.WaitFor("MedievalWarBroadcastPopup/Redeem");
    anna.Step(1);
    anna.Tap("MedievalWarBroadcastPopup/Redeem");
  };
  for (int round = 0; round < Rounds(); ++round) {
    anna.SkipTo(monday + TimeSpan::FromDays(7 * round));
    anna.Kill();
    anna.StartAtHome();
    ASSERT_EQ(given(), round + 1) << "the week's broadcast";
    const Instant instant = DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    const std::string what = Told(round, "war broadcast", instant, victim);
    SCOPED_TRACE(what);
    const int64_t bombs = Held(0, "warbomb"), coins = Held(0, "coins");
    Arrange(anna, instant, "RedeemReward");
    redeem();
    WaitToKill(anna, instant, random);
    KillAndStart(online, anna, victim);
    anna.Step(3);
    if (paid() == round) {
      // Not paid: the scroll waits in the inbox, and pays now.
      redeem();
      anna.WaitUntilGone("MedievalWarBroadcastPopup");
      anna.Step(2);
    }
    EXPECT_EQ(paid(), round + 1);
    EXPECT_EQ(Held(0, "warbomb"), bombs + 5);
    EXPECT_EQ(Held(0, "coins"), coins + 500);
    for (const std::string& id :
         Texts(database, "SELECT reward_id FROM mw_broadcasts WHERE user_id = ?", {ids[0]})) {
      EXPECT_FALSE(Call(anna, "RedeemReward", Json::Object({{"reward", id}}))["Redeemed"].AsBool());
    }
    EXPECT_EQ(Held(0, "warbomb"), bombs + 5) << "paid once";
    EXPECT_EQ(Held(0, "coins"), coins + 500);
    ComeHome(anna);
    anna.Tap("Inbox");
    anna.WaitFor("NotificationPanel");
    anna.Step(1);
    EXPECT_FALSE(anna.Sees("MedievalWarBroadcastNotification")) << "paid, it leaves the inbox";
    anna.Back();
  }
}

// The tournament's road and run, played by taps on its screen with Anna's game, the server or both
// killed around each: a prize of the road redeemed, a lost run continued for its tokens, or
// started again, and the road's prizes reset by a purchase once they are all taken. Each prize is
// paid once, or still offered and paid by its tap made again; a continue is paid once and goes on
// with the run's wins; a reset is bought once and clears the road.
TEST_F(KilledLive, NoRoadPrizeContinueRestartOrResetOfTheTournamentIsLostOrPaidTwice) {
  std::mt19937 random(Seed());
  for (const char* text :
       {"not redeemed", "The server refused", "The run cannot go on", "PURCHASE FAILED"}) {
    anna.Expect(text);
  }
  const auto run = [&] { return Call(anna, "Tournament_GetStatus")["status"]; };
  int matches = 0;
  const auto play = [&](bool won) {
    PlayATournamentMatch(Format("tournament-{0}", ++matches), won);
  };
  // A run that may go on: a stopped one started again, a completed one's chest taken first.
  const auto runOn = [&] {
    Json status = run();
    if (status["won"].AsInt() >= 8 && !status["redeemed"].AsBool())
      Call(anna, "RedeemReward", Json::Object({{"reward", "TournamentReward"}}));
    if (status["lost_last"].AsBool() || status["draw_last"].AsBool() || status["won"].AsInt() >= 8)
      Call(anna, "Tournament_Restart");
  };
  const auto continues = [&] {
    return Query("SELECT COUNT(*) FROM items WHERE user_id = ? AND type = 'tournament.continue'");
  };
  const auto resets = [&] {
    return Query(
        "SELECT COUNT(*) FROM items WHERE user_id = ? AND type = 'tournament.prizesReset'");
  };
  for (int round = 0; round < Rounds(); ++round) {
    // 0: a road prize, of the pass's half once the pass is held, 1: a continue, 2: a restart,
    // 3: the pass; a reset once the road's half is all taken.
    int action = static_cast<int>(random() % 4);
    Json status = run();
    const bool pass = status["intermediatePrizesIAPPurchased"].AsBool();
    if (action == 3 && pass) action = 0;
    const bool passHalf = action == 0 && pass && random() % 2 == 0;
    const char* taken = passHalf ? "redeemedIAP" : "redeemedFree";
    Optional<Json> rung;
    for (const Json& each : status["intermediatePrizes"].Items()) {
      if (!each[taken].AsBool()) {
        rung = each;
        break;
      }
    }
    if (action == 0 && !rung) action = 4;
    // Now and then a reset while a prize that the road reached waits untaken, which it pays first.
    const bool reached =
        rung && (*rung)["minVictories"].AsInt() <= status["intermediatePrizesMatchWon"].AsInt();
    if (action == 0 && reached && random() % 3 == 0) action = 4;
    const Instant instant = DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    static constexpr const char* kActions[] = {"road prize", "continue", "restart", "pass",
                                               "reset"};
    const std::string what =
        Told(round, passHalf ? "road prize of the pass" : kActions[action], instant, victim);
    SCOPED_TRACE(what);
    if (action == 0) {
      const int wins = (*rung)["minVictories"].AsInt();
      while (run()["intermediatePrizesMatchWon"].AsInt() < wins) {
        runOn();
        play(true);
      }
      // A run won to its end opens its chest over the road: taken, and the run started again.
      if (run()["won"].AsInt() >= 8) runOn();
      int64_t prize = 0;
      for (const Json& each : (*rung)[passHalf ? "prizesIAP" : "prizesFree"].Items())
        prize += each["value"].Int64Or(0);
      const int64_t held = AllHeld(database, ids[0]);
      const std::string redeem = passHalf ? "Paid/Redeem" : "Free/Redeem";
      // The road's strip scrolled along to the rung.
      const auto reach = [&] {
        OpenTheTournamentAfresh();
        for (int drag = 0; drag < 8 && !anna.CanTap(redeem); ++drag) {
          anna.Drag("Strip", -250, 0);
          anna.Step(1);
        }
      };
      reach();
      TapAroundAKill(online.server, anna, redeem, "RedeemReward", instant, victim, random);
      const auto paid = [&] {
        const Json road = run();
        for (const Json& each : road["intermediatePrizes"].Items()) {
          if (each["minVictories"].AsInt() == wins) return each[taken].AsBool();
        }
        return false;
      };
      if (!paid()) {
        // Still offered: the road's tap pays it now.
        reach();
        anna.Tap(redeem);
        anna.Step(3);
      }
      EXPECT_TRUE(paid());
      const Json again = Json::Object(
          {{"reward", "TournamentReward"},
           {"data", Json::Object({{"type", passHalf ? "IAP" : "FREE"}, {"minVictories", wins}})}});
      EXPECT_FALSE(Call(anna, "RedeemReward", again)["Redeemed"].AsBool());
      EXPECT_EQ(AllHeld(database, ids[0]), held + prize) << "paid once";
    }
    if (action == 3) {
      // The pass, bought at the store or declined there: held once, or not at all.
      const auto passes = [&] {
        return Query(
            "SELECT COUNT(*) FROM purchasing_transactions WHERE user_id = ? AND purchasable = "
            "'tournament_prizes_pass' AND state = 'done'");
      };
      const bool paid = random() % 4 != 0;
      const std::string buy = "TournamentRedeemIapPrizesPopup/Screen/Card/Body/Buy";
      const auto toTheBuy = [&] {
        OpenTheTournamentAfresh();
        anna.Do("open TournamentRedeemIapPrizesPopup");
        anna.WaitFor(buy);
        anna.Step(1);
      };
      toTheBuy();
      BuyAroundAKill(online.server, anna, buy, paid, instant, victim, random);
      if (paid && !run()["intermediatePrizesIAPPurchased"].AsBool()) {
        // Not bought: the Buy tapped again buys it.
        toTheBuy();
        anna.Tap(buy);
        anna.WaitFor("SystemDialog");
        anna.Tap("Accept");
        anna.Step(3);
      }
      EXPECT_EQ(run()["intermediatePrizesIAPPurchased"].AsBool(), paid);
      EXPECT_EQ(passes(), paid ? 1 : 0) << "bought once";
    }
    if (action == 1 || action == 2) {
      // A run stopped by a loss: past the two wins that a continue asks for, or not. From four
      // wins the continue is a purchase at the store; below, it is paid in tokens.
      runOn();
      const bool goesOn = action == 1;
      const int target =
          goesOn ? 2 + static_cast<int>(random() % 5) : static_cast<int>(random() % 7);
      if (run()["won"].AsInt() > target) Call(anna, "Tournament_Restart");
      while (run()["won"].AsInt() < target) play(true);
      play(false);
      const int won = run()["won"].AsInt();
      ASSERT_TRUE(run()["lost_last"].AsBool());
      const bool atTheStore = goesOn && won >= 4;
      const auto bought = [&] {
        return Query(
            "SELECT COUNT(*) FROM purchasing_transactions WHERE user_id = ? AND purchasable = "
            "'tournament_continue_hard' AND state = 'done'");
      };
      const int64_t tokens = Held(0, "tokens"), purchases = bought();
      OpenTheTournamentAfresh();
      const std::string popup = "TournamentLostLastPopup/Screen/Card/Body/";
      const std::string tap =
          goesOn ? popup + "Continue/ContinueButton"
                 : popup + (won >= 2 ? "Continue/GiveUp" : "Restart/RestartButton");
      anna.WaitFor(tap);
      anna.Step(1);
      static constexpr const char* kCalls[] = {
          "Purchasing_StartPurchase", "Purchasing_CompletePurchase", "Tournament_Continue"};
      if (atTheStore) {
        BuyAroundAKill(online.server, anna, tap, true, instant, victim, random);
      } else {
        TapAroundAKill(online.server, anna, tap,
                       goesOn ? kCalls[random() % 3] : "Tournament_Restart", instant, victim,
                       random);
      }
      if (run()["lost_last"].AsBool()) {
        // Still lost: the popup offers the same again, and what was bought is taken first.
        OpenTheTournamentAfresh();
        anna.WaitFor(tap);
        anna.Step(1);
        anna.Tap(tap);
        anna.Step(1);
        if (anna.Sees("SystemDialog")) anna.Tap("SystemDialog/Accept");
        anna.WaitUntilGone("TournamentLostLastPopup");
        anna.Step(3);
      }
      EXPECT_FALSE(run()["lost_last"].AsBool());
      EXPECT_EQ(run()["won"].AsInt(), goesOn ? won : 0);
      EXPECT_EQ(continues(), 0) << "what was bought was taken";
      EXPECT_EQ(Held(0, "tokens"), tokens - (goesOn && !atTheStore ? 60 : 0)) << "paid once";
      EXPECT_EQ(bought(), purchases + (atTheStore ? 1 : 0)) << "bought once";
    }
    if (action == 4) {
      // The road's reset, bought at the store, offers it again from no wins, once it has paid the
      // prizes reached and left untaken: the free halves, and the pass's with the pass.
      int64_t owed = 0;
      const Json road = run();
      for (const Json& each : road["intermediatePrizes"].Items()) {
        if (each["minVictories"].AsInt() > road["intermediatePrizesMatchWon"].AsInt()) continue;
        for (const char* half : {"Free", "IAP"}) {
          if (each[Format("redeemed{0}", half)].AsBool()) continue;
          if (std::string(half) == "IAP" && !road["intermediatePrizesIAPPurchased"].AsBool())
            continue;
          for (const Json& prize : each[Format("prizes{0}", half)].Items())
            owed += prize["value"].Int64Or(0);
        }
      }
      if (owed > 0)
        std::cout << Format("seed {0}: the reset pays {1} first", Seed(), owed) << std::endl;
      const int64_t held = AllHeld(database, ids[0]);
      const int64_t bought = Query(
          "SELECT COUNT(*) FROM purchasing_transactions WHERE user_id = ? AND purchasable = "
          "'tournament_prizes_reset' AND state = 'done'");
      const bool paid = random() % 4 != 0;
      OpenTheTournamentAfresh();
      anna.Do("open TournamentResetPrizePopup");
      anna.WaitFor("TournamentResetPrizePopup/Screen/Card/Body/Reset");
      anna.Step(1);
      BuyAroundAKill(online.server, anna, "TournamentResetPrizePopup/Screen/Card/Body/Reset", paid,
                     instant, victim, random);
      if (resets() > 0) {
        // Bought, and its call did not go through: the reset takes what was bought.
        OpenTheTournamentAfresh();
        anna.Do("open TournamentResetPrizePopup");
        anna.WaitFor("TournamentResetPrizePopup/Screen/Card/Body/Reset");
        anna.Step(1);
        anna.Tap("TournamentResetPrizePopup/Screen/Card/Body/Reset");
        anna.Step(3);
      }
      const int64_t now = Query(
          "SELECT COUNT(*) FROM purchasing_transactions WHERE user_id = ? AND purchasable = "
          "'tournament_prizes_reset' AND state = 'done'");
      EXPECT_LE(now, bought + 1) << "bought once";
      EXPECT_EQ(resets(), 0) << "what was bought was taken";
      const Json after = run();
      if (now > bought) {
        EXPECT_EQ(after["intermediatePrizesMatchWon"].AsInt(), 0);
        for (const Json& each : after["intermediatePrizes"].Items())
          EXPECT_FALSE(each["redeemedFree"].AsBool());
        EXPECT_EQ(AllHeld(database, ids[0]), held + owed) << "the reached prizes, once";
      } else {
        EXPECT_FALSE(paid) << "a paid reset is bought";
        EXPECT_EQ(AllHeld(database, ids[0]), held);
      }
    }
  }
}

// The tournament's close, week after week, with Anna's game, the server or both killed around the
// minute in which the server settles it: a run's road prizes reached and left untaken, the free
// halves and the pass's with the pass, and a completed run's unopened chest, are paid once. A pass
// whose purchase the game still holds as the tournament closes, the game down over the close, is
// granted at the next start and pays its halves of the ended run then, once.
TEST_F(KilledLive, ATournamentClosedAroundAKillPaysWhatItsRunLeftUntakenOnce) {
  std::mt19937 random(Seed());
  for (const char* text : {"not redeemed", "PURCHASE FAILED", "Purchasing_"}) anna.Expect(text);
  const auto run = [&] { return Call(anna, "Tournament_GetStatus")["status"]; };
  int matches = 0;
  const auto play = [&](bool won) { PlayATournamentMatch(Format("closing-{0}", ++matches), won); };
  const auto passes = [&] {
    return Query(
        "SELECT COUNT(*) FROM purchasing_transactions WHERE user_id = ? AND purchasable = "
        "'tournament_prizes_pass' AND state = 'done'");
  };
  // Coins and tokens of the prizes listed.
  const auto add = [](const Json& prizes, int64_t& coins, int64_t& tokens) {
    for (const Json& prize : prizes.Items()) {
      if (prize["type"].AsString() == "Coins") coins += prize["value"].Int64Or(0);
      if (prize["type"].AsString() == "Tokens") tokens += prize["value"].Int64Or(0);
    }
  };
  const DateTime firstClose = DateTime::Parse("2030-01-06T20:00:00Z").ToUniversalTime();
  for (int week = 0; week < std::max(Rounds() / 4, 3); ++week) {
    const DateTime close = firstClose + TimeSpan::FromDays(7 * week);
    // Wednesday noon opens the week's tournament.
    if (week > 0) anna.SkipTo(close - TimeSpan::FromHours(24 * 4 + 8) + TimeSpan::FromMinutes(5));
    // 0: no pass, 1: the pass bought, 2: the pass's purchase held by the game as it is killed,
    // and the game down over the close.
    const int pass = static_cast<int>(random() % 3);
    const int wins = 1 + static_cast<int>(random() % 8);
    const bool lostLast = wins < 8 && random() % 2 == 0;
    const int victim = static_cast<int>(random() % 3);
    const int seconds = static_cast<int>(random() % 100);
    const std::string what =
        Told(week,
             Format("close after {0} wins{1}, {2}", wins, lostLast ? " and a loss" : "",
                    pass == 0   ? "no pass"
                    : pass == 1 ? "the pass"
                                : "the pass held over it"),
             Instant::Soon, pass == 2 ? Optional<int>(0) : Optional<int>(victim));
    SCOPED_TRACE(what);
    for (int won = 0; won < wins; ++won) play(true);
    if (lostLast) play(false);
    // Some of the reached prizes taken.
    const Json reached = run()["intermediatePrizes"];
    for (const Json& rung : reached.Items()) {
      if (rung["minVictories"].AsInt() > wins || random() % 2 == 0) continue;
      Call(anna, "RedeemReward",
           Json::Object({{"reward", "TournamentReward"},
                         {"data", Json::Object({{"type", "FREE"},
                                                {"minVictories", rung["minVictories"]}})}}));
    }
    OpenTheTournamentAfresh();
    const int64_t bought = passes();
    if (pass > 0) {
      anna.Do("open TournamentRedeemIapPrizesPopup");
      anna.WaitFor("TournamentRedeemIapPrizesPopup/Screen/Card/Body/Buy");
      anna.Step(1);
      if (pass == 2) Arrange(anna, Instant::Held, "Purchasing_CompletePurchase");
      anna.Tap("TournamentRedeemIapPrizesPopup/Screen/Card/Body/Buy");
      anna.WaitFor("SystemDialog");
      anna.Tap("Accept");
      anna.Step(pass == 2 ? 1 : 3);
    }
    // What the close owes: the reached prizes left untaken, the pass's halves with the pass, and
    // a completed run's chest.
    const Json status = run();
    int64_t coins = 0, tokens = 0;
    for (const Json& rung : status["intermediatePrizes"].Items()) {
      if (rung["minVictories"].AsInt() > status["intermediatePrizesMatchWon"].AsInt()) continue;
      if (!rung["redeemedFree"].AsBool()) add(rung["prizesFree"], coins, tokens);
      if (pass > 0 && !rung["redeemedIAP"].AsBool()) add(rung["prizesIAP"], coins, tokens);
    }
    if (status["won"].AsInt() >= 8 && !status["redeemed"].AsBool())
      add(status["prizes"], coins, tokens);
    std::cout << Format("seed {0}: the close pays {1} coins and {2} tokens", Seed(), coins, tokens)
              << std::endl;
    const int64_t coinsHeld = Held(0, "coins"), tokensHeld = Held(0, "tokens");
    if (pass == 2) {
      // The game goes down with the purchase held, and starts again after the close.
      const DateTime now = anna.Now();
      anna.Kill();
      anna.Skip(close - now + TimeSpan::FromSeconds(seconds));
      anna.StartAtHome();
      anna.Step(25);
    } else {
      anna.SkipTo(close - TimeSpan::FromSeconds(20));
      anna.Skip(TimeSpan::FromSeconds(seconds));
      KillAndStart(online, anna, victim);
    }
    anna.Skip(TimeSpan::FromMinutes(3));
    anna.Step(3);
    EXPECT_EQ(passes(), bought + (pass > 0 ? 1 : 0)) << "the pass bought once";
    EXPECT_EQ(Held(0, "coins") - coinsHeld, coins) << "the close's coins, once";
    EXPECT_EQ(Held(0, "tokens") - tokensHeld, tokens) << "the close's tokens, once";
    // Redeems made again of the ended run pay nothing.
    for (const Json& rung : status["intermediatePrizes"].Items()) {
      const Json again = Json::Object(
          {{"reward", "TournamentReward"},
           {"data", Json::Object({{"type", "FREE"}, {"minVictories", rung["minVictories"]}})}});
      EXPECT_FALSE(Call(anna, "RedeemReward", again)["Redeemed"].AsBool());
    }
    EXPECT_EQ(Held(0, "coins") - coinsHeld, coins) << "nothing more";
  }
}

// The top league's booster of a guaranteed place, bought for its tokens from the group's popup with
// Anna's game, the server or both killed around the purchase's calls: each week's is bought once,
// or not at all and then once by the Buy tapped again, and never two at a time.
TEST_F(KilledLive, ALeagueBoosterBoughtAroundAKillIsPaidOnceOrNotAtAll) {
  std::mt19937 random(Seed());
  for (const char* text : {"PURCHASE FAILED", "Purchasing_"}) anna.Expect(text);
  int matches = 0;
  const auto boosters = [&] { return Held(0, "leagueGuarantee"); };
  const auto buy = [&] {
    ComeHome(anna);
    anna.Tap("LeagueButton");
    anna.WaitFor("LeaguesPanel");
    anna.Step(2);
    anna.Tap("Boosters/Guarantee");
    anna.WaitFor("Booster Popup/Buy");
    anna.Step(1);
  };
  for (int round = 0; round < Rounds(); ++round) {
    // A new week, whose round the win enters; the last week's booster is used up as it closed.
    if (round > 0) {
      anna.Kill();
      anna.Skip(TimeSpan::FromDays(7));
      anna.StartAtHome();
    }
    const std::string id = Format("league-{0}", ++matches);
    Call(anna, "StartMatch", Match("Table_4", id, false));
    Call(anna, "EndMatch", Match("Table_4", id, true));
    ASSERT_EQ(boosters(), 0) << "used up";
    const Instant instant = DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    const std::string what = Told(round, "league booster", instant, victim);
    SCOPED_TRACE(what);
    const int64_t tokens = Held(0, "tokens");
    buy();
    TapAroundAKill(online.server, anna, "Booster Popup/Buy",
                   random() % 2 == 0 ? "Purchasing_StartPurchase" : "Purchasing_CompletePurchase",
                   instant, victim, random);
    EXPECT_EQ(Held(0, "tokens"), tokens - 40 * boosters());
    if (boosters() == 0) {
      buy();
      anna.Tap("Booster Popup/Buy");
      anna.WaitUntilGone("Booster Popup");
      anna.Step(3);
    }
    EXPECT_EQ(boosters(), 1);
    EXPECT_EQ(Held(0, "tokens"), tokens - 40) << "paid once";
  }
}

// The siege's chest of each week, which Anna's club wins with her attacks, opened on the war's end
// screen with her game, the server or both killed around the chest's redeem: paid once, or still
// offered and paid by the chest opened again, and a redeem made again pays nothing.
TEST_F(KilledLive, NoSiegesChestOpenedAtItsEndIsLostOrPaidTwice) {
  std::mt19937 random(Seed());
  for (const char* text : {"RedeemReward", "not redeemed"}) anna.Expect(text);
  const auto siege = [&] { return Call(anna, "MedievalWar_GetStatus")["status"]; };
  const DateTime friday = anna.Now().Date() + TimeSpan::FromHours(9);
  // Home, started again, past what it celebrates first.
  const auto home = [&] {
    anna.Kill();
    anna.StartAtHome();
    ComeHome(anna);
    // The wins opened a new table, which home celebrates a little after it comes.
    anna.Step(2);
    if (anna.Sees("UnlockTablePopup")) anna.Tap("UnlockTablePopup/Close");
    anna.WaitUntilGone("UnlockTablePopup");
    anna.Do("war-popups off");
  };
  const auto toTheSiegesEnd = [&] {
    home();
    anna.Tap("medievalWar");
    anna.WaitFor("MedievalWarVisibilityPanel");
    anna.WaitFor("EventEnd/Ranking/Rank_1");
    anna.Step(1);
    anna.Tap("EventEnd/Redeem");
  };
  int matches = 0, round = 0;
  const auto win = [&](const char* table) {
    const std::string id = Format("chest-{0}", ++matches);
    ASSERT_EQ(Call(anna, "StartMatch", Match(table, id, false))["Confirm"], Json(true));
    Call(anna, "EndMatch", Match(table, id, true));
  };
  // Opens the chest that `toTheChest` leads to around a kill, and again if it was not paid.
  const auto openAroundAKill = [&](const char* what, const std::function<void()>& toTheChest,
                                   const std::function<bool()>& paid, const char* reward,
                                   int64_t chest) {
    const Instant instant = DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    SCOPED_TRACE(Told(round++, what, instant, victim));
    const int64_t held = AllHeld(database, ids[0]);
    toTheChest();
    anna.WaitFor("ChestRedeemPanel");
    anna.Step(1);
    TapAroundAKill(online.server, anna, "Stage", "RedeemReward", instant, victim, random);
    if (!paid()) {
      // Not paid: the war's end offers the chest still, and it pays now.
      toTheChest();
      OpenTheChest(anna);
      CollectTheChest(anna, 5);
    }
    EXPECT_TRUE(paid());
    EXPECT_FALSE(
        Call(anna, "RedeemReward", Json::Object({{"reward", reward}}))["Redeemed"].AsBool());
    EXPECT_EQ(AllHeld(database, ids[0]), held + chest) << "paid once";
  };
  for (int week = 0; week < std::max(Rounds() / 2, 3); ++week) {
    const DateTime start = friday + TimeSpan::FromDays(7 * week);
    anna.SkipTo(start);
    rival.clear();
    Castle();
    for (int attack = 0; attack < 3; ++attack) win("Table_MW");
    // Sunday 20:00: the siege is over, and its end shows until Monday noon.
    anna.SkipTo(start + TimeSpan::FromHours(24 * 2 + 11) + TimeSpan::FromMinutes(1));
    const Json ended = siege();
    ASSERT_EQ(ended["warStatus"].AsString(), "Ended") << ended.ToString();
    const int64_t chest = ChestOfThePlace(ended["round"]["teams"], ended["prizes"]);
    ASSERT_GT(chest, 0) << ended.ToString();
    openAroundAKill(
        "siege chest", toTheSiegesEnd, [&] { return siege()["player"]["redeemed"].AsBool(); },
        "MedievalWarReward", chest);
  }
}

/// A player whose match at Table_1, a hand against a bot for 100 coins, the game's kill cuts.
class KilledRefund : public testing::Test {
 protected:
  KilledRefund() {
    server.Kill();
    MeetWeakBots(server);
    BotsAlwaysCome(server);
    server.WriteTable("Table_1", {R"({"points": 1})"});
    server.Start();
  }

  /// Anna's game at home, the network's failures expected: her id on the server.
  std::string StartAnna() {
    ExpectTheNetworkToFail(anna);
    anna.StartAtHome();
    return Call(anna, "OpenApp")["user"]["id"].AsString();
  }
  /// A day on, since home's popup gives a stake back once a day at most, the game started again.
  void ADayOn() {
    anna.Kill();
    anna.Skip(TimeSpan::FromHours(25));
    anna.StartAtHome();
  }

  ServerProcess server;
  Player anna{{.server = server.Address(), .quickBots = true}};
  /// The button of home's refund popup that takes the stake back.
  const std::string refund = "RefundTablePopup/Screen/Card/Body/Refund";
};

// The stake of a match that the game's kill cut, taken back from home's popup with the game, the
// server or both killed around the refund, a day apart each round: it comes back once, by that tap
// or by the popup's that the next start offers again, and is offered no more once paid.
TEST_F(KilledRefund, AKilledMatchsStakeTakenBackAroundAKillComesBackOnce) {
  std::mt19937 random(Seed());
  const std::string id = StartAnna();
  const std::string database = server.DatabaseFile();
  for (int round = 0; round < std::max(Rounds() / 4, 3); ++round) {
    if (round > 0) {
      ADayOn();
      ComeHome(anna);
    }
    const int64_t coins = Balance(database, id, "coins");
    const int64_t piggy = PiggyCoins(anna, database, id);
    anna.Do("choose Table_1");
    anna.Do("move");
    anna.Step(2);
    anna.Kill();
    anna.StartAtHome();
    ASSERT_TRUE(SeesPastHomesPopups(anna, refund)) << round << ": the refund offered";
    anna.Step(1);
    ASSERT_EQ(Balance(database, id, "coins"), coins - 100) << round << ": the stake";
    const std::string match = LastMatchId(database, id);
    EXPECT_GT(PiggyCoins(anna, database, id), piggy) << round << ": the match's share";
    const Instant instant = DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    const std::string what = Told(round, "the refund", instant, victim);
    TapAroundAKill(server, anna, refund, "RefundTable_consume", instant, victim, random);
    if (instant == Instant::Unanswered) {
      EXPECT_EQ(Balance(database, id, "coins"), coins) << what << ": paid with the lost answer";
    }
    // Paid, or not yet and then by the popup that a start offers again.
    for (int start = 0; start < 2 && Balance(database, id, "coins") != coins; ++start) {
      anna.Kill();
      anna.StartAtHome();
      if (SeesPastHomesPopups(anna, refund)) {
        anna.Step(1);
        anna.Tap(refund);
        anna.WaitUntilGone("RefundTablePopup");
      }
    }
    EXPECT_EQ(Balance(database, id, "coins"), coins) << what << ": the stake back once";
    anna.Step(20);  // a refund's call whose answer was lost times out
    anna.Kill();
    anna.StartAtHome();
    anna.Step(3);
    EXPECT_FALSE(SeesPastHomesPopups(anna, refund)) << what << ": offered again";
    EXPECT_EQ(Balance(database, id, "coins"), coins) << what << ": paid again";
    EXPECT_EQ(PiggyCoins(anna, database, id), piggy) << what << ": the piggy's share taken back";
    EXPECT_EQ(PiggySharesOf(database, id, match), 0) << what << ": a share left to take back";
  }
}

// A won match's end fails, kept to be sent again, and home offers its stake back: the refund sends
// the end first, with the game, the server or both killed around that end, one day apart each
// round. The win is paid once and the match is never refunded, by that tap, by the end sent again
// at the next start, or by the popup's that the start offers again; and nothing is offered after.
TEST_F(KilledRefund, AKeptEndSentBeforeItsRefundAroundAKillPaysTheWinOnceAndNoStake) {
  std::mt19937 random(Seed());
  const std::string id = StartAnna();
  const std::string database = server.DatabaseFile();
  const std::string close = "RefundTablePopup/Close";
  for (int round = 0; round < std::max(Rounds() / 4, 3); ++round) {
    if (round > 0) {
      ADayOn();
      ComeHome(anna);
    }
    const int64_t coins = Balance(database, id, "coins");
    const int64_t after = LastMatchRow(database);
    anna.Do("fail EndMatch always");
    WinAtTheFirstTable(anna);
    LeaveTheTableTo(anna, "ChooseTablePanel", 1);
    HomeFromTheChooser(anna);
    ASSERT_TRUE(SeesPastHomesPopups(anna, refund)) << round << ": the refund offered";
    anna.Do("heal");
    anna.Step(1);
    const std::string match = LastMatchId(database, id);
    const int64_t piggy = PiggyCoins(anna, database, id);
    const Instant instant = DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    const std::string what = Told(round, "the end before the refund", instant, victim);
    TapAroundAKill(server, anna, refund, "EndMatch", instant, victim, random);
    // Settled by that tap, by the end sent again at a start, or by the popup offered again.
    const char* how = anna.Sees("RefundTablePopup/Close") ? "told ended by the popup" : "at once";
    for (int start = 0; start < 2 && Balance(database, id, "coins") != coins + 100; ++start) {
      anna.Kill();
      anna.StartAtHome();
      how = "sent again at a start";
      if (SeesPastHomesPopups(anna, refund)) {
        anna.Step(1);
        anna.Tap(refund);
        anna.WaitUntilGone(refund);
        how = "by the popup offered again";
      }
      if (anna.SeesWithin(close, 5)) anna.Tap(close);
      anna.WaitUntilGone("RefundTablePopup");
    }
    anna.Step(20);  // an end or a refund whose answer was lost times out
    anna.Kill();
    anna.StartAtHome();
    anna.Step(3);
    EXPECT_FALSE(SeesPastHomesPopups(anna, refund)) << what << ": offered again";
    EXPECT_EQ(Balance(database, id, "coins"), coins + 100) << what << ": the win paid once";
    EXPECT_EQ(MatchesSince(database, id, after, "end_answer IS NOT NULL AND NOT refunded"), 1)
        << what << ": the match ended once";
    EXPECT_EQ(MatchesSince(database, id, after, "refunded"), 0) << what << ": refunded";
    EXPECT_EQ(PiggyCoins(anna, database, id), piggy) << what << ": the played match's share kept";
    EXPECT_EQ(PiggySharesOf(database, id, match), 0) << what << ": a share left to take back";
    std::cout << what << ": the win " << how << std::endl;
  }
}

// A match started at the paid table or at one that costs nothing, the game, the server or both
// killed around its start, or around the call-off of a start whose answer never came, a day apart
// each round: each start is taken once or called off once. One called off, or never taken, costs
// nothing; one that the kill cut before its end has its stake given back at home once, unless only
// the server was killed; one played pays its pot once; and home offers no refund afterwards, nor
// any at all for the table that cost nothing.
TEST_F(KilledRefund, AStartAtAPaidOrFreeTableAroundAKillOrItsCallOffCostsOnlyAMatchPlayed) {
  server.Kill();
  server.WriteTable("Table_2", {R"({"points": 1, "bet": {"type": "Coins", "value": 0}})"});
  server.Start();
  std::mt19937 random(Seed());
  for (const char* text : {"MatchDeniedException", "could not be called off"}) anna.Expect(text);
  const std::string id = StartAnna();
  const std::string database = server.DatabaseFile();
  int64_t seen = LastMatchRow(database);
  const auto rows = [&](const std::string& where) {
    return MatchesSince(database, id, seen, where);
  };
  // Home at rest: a table that the start opened is played out, and a stake that home offers back
  // is taken back. Whether a refund was offered.
  const auto toHome = [&] {
    bool offered = false;
    for (int tries = 0; tries < 60; ++tries) {
      if (anna.Sees("GameTablePanel")) {
        PlayTheHandAndLeaveTo(anna, "ChooseTablePanel", 2);
      } else if (anna.CanTap(refund)) {
        offered = true;
        anna.Tap(refund);
        anna.WaitUntilGone(refund);
      } else if (anna.CanTap("RefundTablePopup/Close")) {
        anna.Tap("RefundTablePopup/Close");
        anna.WaitUntilGone("RefundTablePopup");
      } else if (IsAtHome(anna)) {
        // Home's own popups, as the climb's invitation, come in a little after it.
        anna.Step(4);
        if (IsAtHome(anna)) return offered;
        continue;
      } else if (anna.Sees("ChooseTablePanel")) {
        // A start on its way may yet open its table over the chooser.
        CloseTheTablesUnlocked(anna);
        if (anna.CanTap("Back")) anna.Tap("Back");
      } else {
        ComeHome(anna);
      }
      anna.Step(1);
    }
    ADD_FAILURE() << "never home at rest: " << anna.Screen().ToString();
    return offered;
  };
  for (int round = 0; round < std::max(Rounds() / 4, 3); ++round) {
    if (round > 0) {
      ADayOn();
      toHome();
    }
    const bool free = random() % 3 == 0;
    const bool callOff = random() % 2 == 0;
    const Instant instant = DrawInstant(random);
    // The answer of a start to be called off is lost, or held until the faults are healed: the
    // game, which waits for a held answer, is then killed before it would call the start off.
    const bool late = callOff && instant != Instant::Unanswered && random() % 2 == 0;
    // The game killed (0), the server (1), both (2), or the game reset in place (3).
    const int victim = static_cast<int>(random() % 4);
    const std::string action =
        Format("{0}{1}{2}{3}", callOff ? "the start's call-off" : "the start",
               late ? " answered late" : "", free ? " at the free table" : "",
               victim == 3 ? " across a reset in place" : "");
    const std::string what =
        victim == 3 ? Told(round, action, instant) : Told(round, action, instant, victim);
    SCOPED_TRACE(what);
    const int64_t held = Balance(database, id, "coins");
    const int64_t piggy = PiggyCoins(anna, database, id);
    anna.Do(Format("deal {0}", kWonDeal));
    if (callOff) {
      // The start's answer is lost or late; the game gives up on it and calls it off.
      anna.Do(late ? "late StartMatch 1" : "lose StartMatch 1");
      Arrange(anna, instant, "RefundTable_consume");
    } else {
      Arrange(anna, instant, "StartMatch");
    }
    anna.Do(free ? "choose Table_2" : "choose Table_1");
    if (callOff) {
      // The server takes the start; the game calls it off once it has waited its time for the
      // answer, some 15 seconds on.
      for (int quarter = 0; quarter < 160 && rows("start_answer != ''") == 0; ++quarter) {
        anna.Step(0.25);
      }
      ASSERT_EQ(rows("start_answer != ''"), 1) << what << ": the start taken";
      if (instant == Instant::Soon) {
        anna.Step(13.5 + (random() % 31) / 10.0);
      } else if (instant == Instant::Held) {
        anna.Step(17);
      } else {
        for (int quarter = 0; quarter < 100 && rows("refunded = 1") == 0; ++quarter) {
          anna.Step(0.25);
        }
        ASSERT_EQ(rows("refunded = 1"), 1) << what << ": the call-off done";
        WaitToKill(anna, instant, random);
      }
    } else if (instant == Instant::Soon) {
      anna.Step((random() % 120) / 10.0);  // the search, the start and the table's opening
    } else {
      anna.Step(12);  // until the start has gone: held on the device, or taken by the server
    }
    if (victim == 3) {
      anna.Do("reset");
      anna.WaitFor("New Home");
    } else {
      KillAndStart(server, anna, victim);
    }
    anna.Step(3);
    anna.Do("heal");
    const bool offered = toHome();
    anna.Step(2);
    // What the server holds of the match that the tap started, if any.
    List<Json> matches;
    Query(database,
          "SELECT rowid, start_answer != '', end_answer IS NOT NULL, refunded, match_id FROM "
          "played_matches WHERE user_id = ? AND rowid > ? ORDER BY rowid",
          {id, ToText(seen)}, [&](sqlite3_stmt* row) {
            matches.Add(
                Json::Object({{"rowid", sqlite3_column_int64(row, 0)},
                              {"started", sqlite3_column_int(row, 1) != 0},
                              {"ended", sqlite3_column_int(row, 2) != 0},
                              {"refunded", sqlite3_column_int(row, 3) != 0},
                              {"id", reinterpret_cast<const char*>(sqlite3_column_text(row, 4))}}));
          });
    ASSERT_LE(matches.Count(), 1) << what << ": one start a tap";
    const bool none = matches.Count() == 0 || !matches[0]["started"].AsBool();
    const bool givenBack = !none && matches[0]["refunded"].AsBool();
    const bool played = !none && !givenBack && matches[0]["ended"].AsBool();
    std::cout << what << ": "
              << (none        ? "no start"
                  : givenBack ? "given back"
                  : played    ? "played"
                              : "left")
              << (offered ? ", offered back" : "") << std::endl;
    const int64_t stake = free ? 0 : 100;
    if (none || givenBack) {
      EXPECT_EQ(Balance(database, id, "coins"), held) << what << ": a start called off";
      EXPECT_EQ(PiggyCoins(anna, database, id), piggy)
          << what << ": a share kept of a start called off";
    } else if (played) {
      EXPECT_EQ(Balance(database, id, "coins"), held + stake) << what << ": the win's pot, once";
      EXPECT_GE(PiggyCoins(anna, database, id), piggy) << what << ": the piggy's share";
    } else {
      EXPECT_TRUE(free || victim == 1) << what << ": a match cut by the game's kill not given back";
      EXPECT_EQ(Balance(database, id, "coins"), held - stake) << what << ": a left match's stake";
    }
    EXPECT_FALSE(free && offered) << what << ": a refund of nothing offered";
    if (givenBack || played) {
      EXPECT_EQ(PiggySharesOf(database, id, matches[0]["id"].AsString()), 0)
          << what << ": a share left to take back";
    }
    anna.Kill();
    anna.StartAtHome();
    EXPECT_FALSE(anna.SeesWithin("RefundTablePopup", 4)) << what << ": offered again";
    if (matches.Count() > 0) seen = matches[0]["rowid"].AsInt64();
  }
}

// The piggy bank bought from home's popup, paid or declined in the store's dialog, the game, the
// server or both killed around the store's answer, a day apart each round; some rounds with a
// match that a kill cut just before, whose stake home then gives back. The piggy pays what it held
// once when paid, and a new one starts with what the house gives; declined, it pays nothing; and
// the refund after it takes the match's share back only from a piggy that still holds it.
TEST_F(KilledRefund,
       APiggyBoughtAroundAKillPaysWhatItHeldOnceAndARefundAfterTakesNoShareFromTheNext) {
  std::mt19937 random(Seed());
  const std::string id = StartAnna();
  const std::string database = server.DatabaseFile();
  const auto piggyTokens = [&] {
    return Count(database, "SELECT COALESCE(SUM(tokens), 0) FROM piggy_banks WHERE user_id = ?",
                 {id});
  };
  const auto bought = [&] {
    return Count(
        database,
        "SELECT COUNT(*) FROM purchasing_transactions WHERE user_id = ? AND state = 'done' "
        "AND product <> '' AND purchasable LIKE '%piggy%'",
        {id});
  };
  const int64_t fresh = PiggyCoins(anna, database, id);  // what the house gives a new piggy
  for (int round = 0; round < std::max(Rounds() / 4, 3); ++round) {
    if (round > 0) {
      ADayOn();
      ComeHome(anna);
    }
    const bool withMatch = random() % 2 == 0;
    const bool paid = random() % 3 != 0;
    const Instant instant = DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    const std::string what =
        Told(round,
             Format("piggy {0}{1}", paid ? "paid" : "declined", withMatch ? " over a refund" : ""),
             instant, victim);
    SCOPED_TRACE(what);
    const int64_t coins = Balance(database, id, "coins");
    const int64_t tokens = Balance(database, id, "tokens");
    const int64_t piggyBefore = PiggyCoins(anna, database, id);
    const int64_t sales = bought();
    if (withMatch) {
      anna.Do("choose Table_1");
      anna.Do("move");
      anna.Step(2);
      anna.Kill();
      anna.StartAtHome();
      ASSERT_TRUE(SeesPastHomesPopups(anna, refund)) << what << ": the refund offered";
      // The refund waits: home's popup is closed by the piggy's over it.
      anna.Kill();
      anna.StartAtHome();
      ComeHome(anna);
    }
    const int64_t piggy = PiggyCoins(anna, database, id);
    const int64_t piggysTokens = piggyTokens();
    if (withMatch) EXPECT_GT(piggy, piggyBefore) << what << ": the match's share";
    for (int tries = 0; tries < 10 && !anna.CanTap("PiggyHome"); ++tries) {
      ComeHome(anna);
      anna.Step(1);
    }
    anna.Tap("PiggyHome");
    anna.WaitFor("PiggyBankPopup/Buttons/Buy");
    anna.Step(1);
    BuyAroundAKill(server, anna, "PiggyBankPopup/Buttons/Buy", paid, instant, victim, random);
    EXPECT_EQ(bought(), sales + (paid ? 1 : 0)) << what << ": bought once, or not at all";
    const int64_t broken = paid ? piggy : 0;
    if (withMatch) {
      // The match's stake back from home's popup, at this start or the next.
      for (int start = 0; start < 2 && Balance(database, id, "coins") != coins + broken; ++start) {
        if (SeesPastHomesPopups(anna, refund)) {
          anna.Step(1);
          anna.Tap(refund);
          anna.WaitUntilGone("RefundTablePopup");
          anna.Step(3);
        } else {
          anna.Kill();
          anna.StartAtHome();
        }
      }
    }
    EXPECT_EQ(Balance(database, id, "coins"), coins + broken)
        << what << ": what the piggy held paid once, and the stake back";
    EXPECT_EQ(Balance(database, id, "tokens"), tokens + (paid ? piggysTokens : 0))
        << what << ": the piggy's tokens paid once";
    EXPECT_EQ(PiggyCoins(anna, database, id), paid ? fresh : piggyBefore)
        << what << ": the piggy after";
    anna.Kill();
    anna.StartAtHome();
    EXPECT_FALSE(anna.SeesWithin("RefundTablePopup", 4)) << what << ": offered again";
    EXPECT_EQ(Balance(database, id, "coins"), coins + broken) << what << ": paid again";
  }
}

}  // namespace
}  // namespace tresk
