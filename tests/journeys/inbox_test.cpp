#include <gmock/gmock.h>

#include "platform/base/files.h"
#include "platform/base/format.h"
#include "support/journey/logged_calls.h"
#include "support/journey/player.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

using testing::HasSubstr;

/// The reminders that the device holds since the last time they were all cancelled.
List<Json> Scheduled(Player& player) {
  List<Json> scheduled;
  const Json answer = player.Do("sdk-calls reminders");
  for (const Json& call : answer["calls"].Items()) {
    const std::string text = call.AsString();
    if (text == "ClearAll") scheduled.Clear();
    if (text.starts_with("Schedule ")) scheduled.Add(Json::Parse(text.substr(9)));
  }
  return scheduled;
}

/// Opens the first broadcast of the inbox with prizes, and opens its chest.
void OpenTheFirstChest(Player& player) {
  player.Tap("BroadcastNotification/Positive");
  player.WaitFor("RewardBroadcastNotificationPopup");
  player.Step(1);
  player.Tap("RewardBroadcastNotificationPopup/Chest");
  OpenTheChest(player);
}

/// Back to the inbox from the popups over it.
void BackToTheInbox(Player& player) {
  for (const char* popup : {"ChestRedeemPanel", "RewardBroadcastNotificationPopup"}) {
    if (!player.Sees(popup)) continue;
    player.Tap(std::string(popup) + "/Close");
    player.WaitUntilGone(popup);
  }
  player.Step(1);
}

/// Home opens the newest broadcast of the week by itself, the sweep week's: closed, it is read, and
/// home goes on to ask for the permission to notify.
void SeeTheWeeksNews(Player& player) {
  player.WaitFor("RewardBroadcastNotificationPopup/Heading");
  EXPECT_EQ(player.Text("RewardBroadcastNotificationPopup/Heading"), "Sweep week");
  BackToTheInbox(player);
  player.WaitFor("SystemDialog");
  player.Tap("SystemDialog/Decline");
  player.WaitFor("New Home/Screen");
  player.Step(2);
}

TEST(Inbox, TwoBroadcastsArriveAReadOneCountsNoMoreAndADeletedOneStaysGone) {
  Player anna({.broadcastPopups = true});
  anna.StartAtHome();
  SeeTheWeeksNews(anna);
  EXPECT_EQ(anna.Text("Inbox/Count"), "1") << "the one shown is read, the other waits";
  anna.Tap("Inbox");
  anna.WaitFor("NotificationPanel");
  EXPECT_EQ(anna.Text("BroadcastNotification/Description"), "Welcome to Tresk!\nSweep week");
  anna.Tap("BroadcastNotification/Positive");
  anna.WaitFor("RewardBroadcastNotificationPopup");
  BackToTheInbox(anna);
  anna.Back();
  anna.WaitFor("New Home/Screen");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("Inbox/Count")) << "the server's status signal rebuilt the list";

  anna.Tap("Inbox");
  anna.WaitFor("NotificationPanel");
  EXPECT_EQ(anna.Text("BroadcastNotification/Description"), "Sweep week\nWelcome to Tresk!");
  OpenTheFirstChest(anna);  // a gift is taken before its broadcast can be deleted
  BackToTheInbox(anna);
  anna.Tap("BroadcastNotification/Negative");
  anna.Step(1);
  EXPECT_EQ(anna.Text("BroadcastNotification/Description"), "Welcome to Tresk!");
  anna.Kill();

  anna.StartAtHome();
  anna.Do("fail Notifications_GetNotificationsStatus always");
  anna.Tap("Inbox");
  EXPECT_EQ(anna.Text("BroadcastNotification/Description"), "Welcome to Tresk!")
      << "still gone, and listed without the statuses";
  anna.Back();
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("Inbox/Count")) << "the welcome was read";
}

/// A game that logs its calls to the server.
class InboxLogged : public testing::Test {
 protected:
  int Sent(const char* call) { return anna.LogLinesWith({Format("SEND: id:{0}", call)}); }

  Player anna;
  const LoggedCalls logged{{&anna}};
};

// The welcome's row tapped at every frame as the inbox comes in, and its bin tapped again and again
// while its delete is on its way: it is read once and deleted once.
TEST_F(InboxLogged, ARowTappedAgainAndAgainIsReadOnceAndDeletedOnce) {
  anna.StartAtHome();
  anna.Tap("Inbox");
  bool landed = false;
  for (int frame = 0; frame < 120 && !landed; ++frame) {
    landed = anna.Try("tap-now BroadcastNotification/Positive")["ok"].AsBool();
    anna.Do("frame");
  }
  ASSERT_TRUE(landed);
  for (int frame = 0; frame < 30; ++frame) {
    anna.Try("tap-now BroadcastNotification/Positive");
    anna.Do("frame");
  }
  anna.WaitFor("RewardBroadcastNotificationPopup");
  anna.Step(2);
  anna.Tap("RewardBroadcastNotificationPopup/Chest");  // its bin comes once its gift is taken
  OpenTheChest(anna);
  BackToTheInbox(anna);
  EXPECT_EQ(Sent("Broadcast_ReadNotification"), 1);
  EXPECT_EQ(anna.LogLinesWith({"Cannot go to"}), 0) << "the popup opened again";

  anna.Do("stall Broadcast_DeleteNotification");
  anna.WaitFor("BroadcastNotification/Negative");
  for (int tap = 0; tap < 5; ++tap) {
    anna.Try("tap-now BroadcastNotification/Negative");
    anna.Step(0.2);
  }
  anna.Do("heal");
  anna.Step(3);
  EXPECT_EQ(Sent("Broadcast_DeleteNotification"), 1);
  EXPECT_EQ(anna.LogLinesWith({"error during"}), 0) << "a refusal of a second act";
}

// The welcome's gift taken and its bin tapped, the delete's answer lost, and the inbox opened again
// while that answer is awaited: its row still offers the bin, and a tap on it, which the server
// refuses as the broadcast is gone, takes the row away and logs no error.
TEST_F(InboxLogged, ABinTappedAgainAfterADeleteWhoseAnswerIsLostTakesTheRowAwayWithNoError) {
  anna.StartAtHome();
  anna.Tap("Inbox");
  anna.WaitFor("BroadcastNotification/Positive");
  anna.Step(1);
  OpenTheFirstChest(anna);
  BackToTheInbox(anna);
  ASSERT_TRUE(anna.SeesWithin("BroadcastNotification/Negative", 10));
  // The call's own failure, as the network's layer logs it.
  anna.Expect("while calling Api");
  anna.Expect("Request timeout");
  anna.Do("lose Broadcast_DeleteNotification 1");
  anna.Tap("BroadcastNotification/Negative");
  anna.Step(0.5);
  anna.Back();
  anna.WaitFor("New Home");
  anna.Tap("Inbox");
  anna.WaitFor("NotificationPanel");
  anna.Step(0.5);
  ASSERT_TRUE(anna.CanTap("BroadcastNotification/Negative")) << "the row of the delete awaited";
  anna.Tap("BroadcastNotification/Negative");
  anna.Step(12);
  EXPECT_EQ(Sent("Broadcast_DeleteNotification"), 2);
  EXPECT_EQ(anna.LogLinesWith({"error during"}), 0) << "a delete refused as done already";
  const std::string rows = anna.Text("BroadcastNotification/Description");
  EXPECT_EQ(rows.find('\n'), std::string::npos) << "the row deleted stays: " << rows;
}

// A broadcast read and left with its gift untaken offers no bin, where deleting it lost the gift
// and left its chest to claims that the server refused; once the gift is taken, the bin comes.
TEST(Inbox, ABroadcastWhoseGiftIsNotTakenOffersNoDeleteUntilItIsTaken) {
  Player anna;
  anna.StartAtHome();
  const auto coins = [&anna] {
    return Json::Parse(anna.Do("call OpenApp {}")["answer"].AsString())["user"]["coins"].AsInt64();
  };
  const int64_t before = coins();
  anna.Tap("Inbox");
  anna.WaitFor("NotificationPanel");
  anna.Tap("BroadcastNotification/Positive");  // the sweep week's, read and its popup closed
  anna.WaitFor("RewardBroadcastNotificationPopup");
  BackToTheInbox(anna);
  anna.Step(3);
  EXPECT_FALSE(anna.CanTap("BroadcastNotification/Negative")) << "a gift untaken offered a bin";
  anna.Shot("/tmp/tresk/build/broadcast_untaken.png");
  OpenTheFirstChest(anna);
  BackToTheInbox(anna);
  EXPECT_TRUE(anna.SeesWithin("BroadcastNotification/Negative", 10)) << "the bin of a gift taken";
  EXPECT_EQ(coins(), before + 200) << "the welcome's gift paid, now the first row";
  anna.Tap("BroadcastNotification/Negative");
  anna.Step(2);
  EXPECT_EQ(anna.Text("BroadcastNotification/Description"), "Sweep week");
}

// The sweep week's window closes while its chest is on show: the server refuses its claim, and the
// chest says that its gift is no longer on offer, where it took tap after tap, each refused.
TEST_F(InboxLogged, AChestWhoseBroadcastIsGoneTakesNoSecondTap) {
  anna.StartAtHome();
  anna.Tap("Inbox");
  anna.WaitFor("NotificationPanel");
  anna.Tap("BroadcastNotification/Positive");  // the sweep week's, the first row
  anna.WaitFor("RewardBroadcastNotificationPopup");
  anna.Step(1);
  anna.Tap("RewardBroadcastNotificationPopup/Chest");
  anna.WaitFor("ChestRedeemPanel");
  anna.Step(1);
  anna.Skip(TimeSpan::FromDays(7) + TimeSpan::FromMinutes(1));
  anna.Tap("Stage");
  anna.Step(3);
  for (int tap = 0; tap < 3; ++tap) {
    anna.Try("tap-now Stage");
    anna.Step(1);
  }
  EXPECT_EQ(Sent("RedeemReward"), 1) << "a refused chest taken again";
  EXPECT_EQ(anna.Text("ChestRedeemPanel/AlreadyRedeemed"), "This gift is no longer on offer");
  anna.Shot("/tmp/tresk/build/broadcast_withdrawn.png");
  BackToTheInbox(anna);
  EXPECT_EQ(anna.Text("BroadcastNotification/Description"), "Welcome to Tresk!")
      << "the week's gone";
}

TEST(Inbox, TheWelcomeBroadcastPaysItsCoinsOnceThoughTheAnswerIsLost) {
  Player anna;
  anna.StartAtHome();
  EXPECT_EQ(anna.Text("Coins/Value"), "1,000");
  anna.Tap("Inbox");
  anna.WaitFor("NotificationPanel");
  OpenTheFirstChest(anna);  // the sweep week's tokens, the first row
  BackToTheInbox(anna);
  anna.WaitFor("BroadcastNotification/Negative");

  // The server pays the welcome, and the game never hears so before it is killed.
  anna.Do("lose RedeemReward");
  OpenTheFirstChest(anna);
  anna.Kill();

  anna.StartAtHome();
  EXPECT_EQ(anna.Text("Coins/Value"), "1,200");
  anna.Tap("Inbox");
  anna.WaitFor("BroadcastNotification/Negative");
  EXPECT_FALSE(anna.Sees("BroadcastNotification/Positive")) << "both are claimed, and say so";
  const Json again = Json::Parse(
      anna.Do(R"(call RedeemReward {"reward":"BroadcastReward","data":{"notificationId":"welcome"}})")
          ["answer"]
              .AsString());
  EXPECT_EQ(again["Redeemed"], false) << "a second claim is refused";
  anna.Back();
  EXPECT_EQ(anna.Text("Coins/Value"), "1,200");
}

// The sweep week's gift ends a week after the server's first start. A game left open past the end
// kept offering it, and the server refused each claim.
TEST(Inbox, AGiftWhoseWindowHasClosedIsOfferedNoMoreWhetherTheInboxWasOpenOrNot) {
  for (const bool open : {true, false}) {
    SCOPED_TRACE(open ? "the inbox open" : "the inbox closed");
    Player anna;
    anna.StartAtHome();
    anna.Tap("Inbox");
    anna.WaitFor("NotificationPanel");
    anna.Step(1);
    EXPECT_EQ(anna.Text("BroadcastNotification/Description"), "Sweep week\nWelcome to Tresk!");
    if (!open) {
      anna.Back();
      anna.WaitFor("New Home/Screen");
    }
    anna.Skip(TimeSpan::FromDays(7) + TimeSpan::FromMinutes(1));
    if (!open) {
      anna.Step(1);
      EXPECT_EQ(anna.Text("Inbox/Count"), "1") << "the welcome alone waits";
      anna.Tap("Inbox");
      anna.WaitFor("NotificationPanel");
    }
    anna.Step(1);
    EXPECT_EQ(anna.Text("BroadcastNotification/Description"), "Welcome to Tresk!");
  }
}

// Its row's button asks to read it, in either language.
TEST(Inbox, ABroadcastWithoutPrizesOpensThePlainPopup) {
  for (const auto& [language, read] : {std::pair{"en", "Read"}, std::pair{"it", "Leggi"}}) {
    Player anna({.language = language, .broadcastPopups = true});
    anna.Start();
    anna.Do("clock 2025-03-18T10:00:00.0000000Z");  // while the weekend climb's news is on
    anna.StartAtHome();
    if (std::string(language) == "en") {
      SeeTheWeeksNews(anna);
    } else {
      anna.WaitFor("RewardBroadcastNotificationPopup/Heading");
      BackToTheInbox(anna);
      anna.WaitFor("SystemDialog");
      anna.Tap("SystemDialog/Decline");
      anna.WaitFor("New Home/Screen");
      anna.Step(2);
    }
    anna.Tap("Inbox");
    anna.WaitFor("NotificationPanel");
    anna.Step(1);
    // The first row's, the plain broadcast's; the rows below it have prizes to collect.
    EXPECT_THAT(anna.Text("BroadcastNotification/Positive/Label"),
                testing::StartsWith(std::string(read) + "\n"))
        << language;
    anna.Shot(Format("/tmp/tresk/build/broadcast_rows_{0}.png", language));
    anna.Tap("BroadcastNotification/Positive");
    anna.WaitFor("BroadcastNotificationPopup");
    anna.Step(1);
    if (std::string(language) == "en") {
      EXPECT_EQ(anna.Text("BroadcastNotificationPopup/Heading"), "All you can win");
    }
    anna.Back();
    anna.WaitUntilGone("BroadcastNotificationPopup");
  }
}

TEST(Inbox, AWelcomeChestThatFailsStaysToClaimAndThenPaysOnce) {
  Player anna({.broadcastPopups = true});
  anna.StartAtHome();
  SeeTheWeeksNews(anna);
  EXPECT_EQ(anna.Text("Coins/Value"), "1,000");
  anna.Tap("Inbox");
  anna.WaitFor("NotificationPanel");
  anna.Step(1);
  anna.Do("fail RedeemReward 1");
  anna.Expect("Cannot connect to destination host");
  anna.Expect("Generic Error while calling Api");
  OpenTheFirstChest(anna);
  EXPECT_EQ(anna.Text("Toast/Plate/Message"), "CONNECTION ERROR");
  anna.Shot("/tmp/broadcast_fail.png");
  BackToTheInbox(anna);
  // Read, the welcome now comes after the sweep week, which goes to the bin once its gift is
  // taken.
  EXPECT_EQ(anna.Text("BroadcastNotification/Description"), "Sweep week\nWelcome to Tresk!");
  OpenTheFirstChest(anna);
  BackToTheInbox(anna);
  anna.Tap("BroadcastNotification/Negative");
  anna.Step(1);
  EXPECT_EQ(anna.Text("BroadcastNotification/Description"), "Welcome to Tresk!");
  anna.Tap("BroadcastNotification/Positive");
  anna.WaitFor("RewardBroadcastNotificationPopup/TouchToOpen");
  EXPECT_EQ(anna.Text("RewardBroadcastNotificationPopup/Heading"), "Welcome to Tresk!");
  BackToTheInbox(anna);
  OpenTheFirstChest(anna);
  BackToTheInbox(anna);
  EXPECT_FALSE(anna.Sees("BroadcastNotification/Positive")) << "nothing is left to claim";
  anna.Back();
  anna.WaitFor("New Home/Screen");
  anna.Step(4);
  EXPECT_EQ(anna.Text("Coins/Value"), "1,200");
  anna.Tap("Inbox");
  anna.WaitFor("NotificationPanel");
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("BroadcastNotification/Positive")) << "nor once it is reopened";
  const Json again = Json::Parse(
      anna.Do(R"(call RedeemReward {"reward":"BroadcastReward","data":{"notificationId":"welcome"}})")
          ["answer"]
              .AsString());
  EXPECT_EQ(again["Redeemed"], false);
}

TEST(Inbox, AReminderOfEachCampaignInTheGamesLanguageOpensItsScreenOnlyFromHome) {
  Player anna({.language = "it"});
  anna.StartAtHome();
  anna.Do("pause");
  const auto scheduled = Scheduled(anna);
  ASSERT_EQ(scheduled.Count(), 3);
  List<std::string> campaigns;
  for (const Json& each : scheduled) campaigns.Add(each["campaign"].AsString());
  EXPECT_EQ(campaigns, (List<std::string>{"comeback_1d", "comeback_3d", "comeback_7d"}));
  EXPECT_THAT((List<std::string>{"Il tavolo è pronto!", "Un'altra mano?"}),
              testing::Contains(scheduled[0]["title"].AsString()));

  anna.Skip(TimeSpan::FromHours(24) + TimeSpan::FromMinutes(1));
  anna.Do("resume");
  anna.Step(1);
  anna.Tap("SystemNotification/Banner");
  anna.WaitFor("ChooseTablePanel");

  anna.Back();
  anna.Do("pause");
  anna.Do("resume");
  anna.Do("choose Table_1");
  anna.WaitFor("GameTablePanel");
  anna.Skip(TimeSpan::FromHours(24) + TimeSpan::FromMinutes(1));
  anna.Step(8);
  EXPECT_FALSE(anna.Sees("SystemNotification/Banner"))
      << "none during a match, where it leads nowhere";
  EXPECT_TRUE(anna.Sees("GameTablePanel"));
}

// A special event joined whose play starts tomorrow is announced at its noon in the game's
// language.
TEST(Inbox, ASpecialEventsStartIsAnnouncedInTheGamesLanguage) {
  const struct {
    const char* language;
    const char* title;
    const char* message;
  } cases[] = {{"en", "Tresk - Special event", "A new special event has started!"},
               {"it", "Tresk - Evento Speciale", "Un nuovo Evento Speciale è iniziato!"}};
  for (const auto& each : cases) {
    Player anna({.language = each.language});
    anna.StartAtHome();
    anna.Do("clock 2025-01-15T12:00:00Z");
    const Json phase = Json::Parse(R"({"_id": "carnevale_1", "masterEvent": "carnevale",
        "assets": "carnevale", "isJoined": true, "tables": ["Table_1"], "maxMatches": 10,
        "joinWindow": {"start": "2025-01-10T12:00:00Z", "end": "2025-01-20T12:00:00Z"},
        "playWindow": {"start": "2025-01-16T09:00:00Z", "end": "2025-01-20T12:00:00Z"}})");
    anna.Do("special-events " + Json::Object({{"events", Json::Array().Add(phase)}}).ToString());
    anna.Do("pause");
    Json announced;
    for (const Json& scheduled : Scheduled(anna)) {
      if (scheduled["campaign"].AsString() == "special_event") announced = scheduled;
    }
    ASSERT_TRUE(announced.IsObject()) << each.language;
    EXPECT_EQ(announced["title"].AsString(), each.title);
    EXPECT_EQ(announced["message"].AsString(), each.message);
  }
}

/// At home, the reminders are set as the game goes to the background and back, and a day passes
/// in the store: the day's reminder has fallen due there.
void ADayInTheStoreAfterTheRemindersWereSet(Player& player) {
  player.StartAtHome();
  player.Do("pause");
  player.Do("resume");
  player.Do("open Store");
  player.WaitFor("Store");
  player.Skip(TimeSpan::FromHours(24) + TimeSpan::FromMinutes(1));
}

// A reminder that falls due on a screen other than home, where its tap would lead nowhere, waits
// for home, and its tap there opens its screen.
TEST(Inbox, AReminderDueAwayFromHomeWaitsForHomeWhereItsTapOpensItsScreen) {
  Player anna;
  ADayInTheStoreAfterTheRemindersWereSet(anna);
  anna.Step(8);
  EXPECT_FALSE(anna.Sees("SystemNotification/Banner")) << "not over the store";
  anna.Back();
  anna.WaitUntilGone("Store");
  anna.WaitFor("SystemNotification/Banner");
  anna.Shot("/tmp/tresk/build/reminder_at_home.png");
  anna.Tap("SystemNotification/Banner");  // the day's, to the tables
  anna.WaitFor("ChooseTablePanel");
}

// A reminder's banner that comes over home's top row as the player reaches for one of its buttons
// lets that tap through to the button; once it has stood a moment, its own tap opens its screen.
TEST(Inbox, ABannerThatJustCameTakesNoTapMeantForTheButtonItCovers) {
  Player anna;
  ADayInTheStoreAfterTheRemindersWereSet(anna);
  anna.Back();
  anna.WaitUntilGone("Store");
  anna.WaitFor("SystemNotification/Banner");
  EXPECT_FALSE(anna.CanTap("SystemNotification/Banner"));

  // The gift, under the banner: where the player saw it before the banner came.
  const Json gift = anna.Do("check New Home/Screen/TopLeft/SpecialOffer/SpecialOfferButton/Open");
  const Json rect = gift["rect"];
  anna.Do(Format("tap-at {0} {1}", rect[0].AsDouble() + rect[2].AsDouble() / 2,
                 rect[1].AsDouble() + rect[3].AsDouble() / 2));
  anna.WaitFor("DovOzozOfferProxy");
  EXPECT_FALSE(anna.Sees("ChooseTablePanel")) << "the banner's screen, not the gift's";

  anna.Back();
  anna.WaitUntilGone("DovOzozOfferProxy");
  anna.WaitFor("SystemNotification/Banner");
  anna.Step(1);
  EXPECT_TRUE(anna.CanTap("SystemNotification/Banner"));
  anna.Tap("SystemNotification/Banner");  // the day's, to the tables
  anna.WaitFor("ChooseTablePanel");
}

TEST(Inbox, AFeaturesStoredReminderOutlivesAKillBeforeOpenApp) {
  Player anna;
  anna.StartAtHome();
  anna.Quit();
  const std::string path = anna.ProfileFolder() + "/preferences.json";
  Json preferences = Json::Parse(ReadFile(path));
  const std::string truck =
      R"({"notifications":[{"notificationID":"truck","title":"The truck is open","message":"Come and eat",)"
      R"("data":"panelID=Store","type":"OPEN_APP","campaign":"food_truck","delayHours":0,)"
      R"("scheduledTime":"2090-01-01T12:00:00.0000000Z"}]})";
  preferences.Set("extra_notifications", truck);
  WriteFile(path, preferences.ToString());

  anna.Start();
  anna.Do("stall OpenApp");
  anna.Do("pause");
  anna.Kill();
  EXPECT_THAT(Json::Parse(ReadFile(path))["extra_notifications"].AsString(), HasSubstr("truck"));

  anna.StartAtHome();
  anna.Do("pause");
  List<std::string> ids;
  for (const Json& each : Scheduled(anna)) ids.Add(each["notificationId"].AsString());
  EXPECT_THAT(ids, testing::Contains("truck"));
}

List<Json> Consents(Player& player) {
  player.Step(2);
  return player.Collected().Where([](const Json& event) {
    return event["data"]["action"].AsString() == "notification consent";
  });
}

TEST(Inbox, ThePermissionIsAskedOnceAndItsAnswerReachesTheCollector) {
  Player anna;
  anna.StartAtHome();
  EXPECT_EQ(anna.Do("sdk-calls permission")["calls"].ToString(),
            R"(["Request android.permission.POST_NOTIFICATIONS"])");
  const auto consents = Consents(anna);
  ASSERT_EQ(consents.Count(), 1);
  EXPECT_EQ(consents[0]["data"]["is_allowed"], true);
  anna.Kill();

  anna.StartAtHome();
  EXPECT_EQ(anna.Do("sdk-calls permission")["calls"].ToString(), "[]");
  EXPECT_EQ(Consents(anna).Count(), 1);
}

}  // namespace
}  // namespace tresk
