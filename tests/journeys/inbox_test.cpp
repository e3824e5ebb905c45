#include <gmock/gmock.h>

#include "platform/base/files.h"
#include "support/journey/player.h"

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

TEST(Inbox, TwoBroadcastsArriveAReadOneCountsNoMoreAndADeletedOneStaysGone) {
  Player anna;
  anna.StartAtHome();
  EXPECT_EQ(anna.Text("Inbox/Count"), "2");
  anna.Tap("Inbox");
  anna.WaitFor("NotificationPanel");
  EXPECT_EQ(anna.Text("BroadcastNotification/Name"), "Sweep week\nWelcome to Tresk!");
  anna.Tap("BroadcastNotification/Positive");
  anna.WaitFor("BroadcastNotification/Negative");
  anna.Back();
  EXPECT_EQ(anna.Text("Inbox/Count"), "1") << "the server's status signal rebuilt the list";

  anna.Tap("Inbox");
  anna.Tap("BroadcastNotification/Negative");
  anna.Step(1);
  EXPECT_EQ(anna.Text("BroadcastNotification/Name"), "Welcome to Tresk!");
  anna.Kill();

  anna.StartAtHome();
  anna.Do("fail Notifications_GetNotificationsStatus always");
  anna.Tap("Inbox");
  EXPECT_EQ(anna.Text("BroadcastNotification/Name"), "Welcome to Tresk!")
      << "still gone, and listed without the statuses";
  anna.Back();
  EXPECT_EQ(anna.Text("Inbox/Count"), "1");
}

TEST(Inbox, TheWelcomeBroadcastPaysItsCoinsOnceThoughTheAnswerIsLost) {
  Player anna;
  anna.StartAtHome();
  EXPECT_EQ(anna.Text("Coins/Value"), "1,000");
  anna.Tap("Inbox");
  anna.WaitFor("NotificationPanel");
  anna.Tap("BroadcastNotification/Positive");  // the sweep week's tokens, the first row
  anna.WaitFor("BroadcastNotification/Negative");

  // The server pays the welcome, and the game never hears so before it is killed.
  anna.Do("lose RedeemReward");
  anna.Tap("BroadcastNotification/Positive");
  anna.Step(2);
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
  anna.Tap("SystemNotification/Banner");
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("GameTablePanel")) << "a tap during a match leads nowhere";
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
