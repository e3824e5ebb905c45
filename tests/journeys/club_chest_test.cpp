#include "journeys/club_journeys.h"
#include "journeys/rough_play.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "support/journey/online.h"
#include "support/journey/server_process.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

/// Anna founds "I Lupi" and Bruno joins it, in the week of a club chest.
class ClubChestJourney : public club_journeys::OneClub {
 protected:
  ClubChestJourney() : OneClub(2, 130) {}

  static void OpenChest(Player& player) {
    player.Tap("TeamButton");
    player.WaitFor("TeamMainPanel");
    player.Step(1);
    player.Shot("/tmp/club_chest_button.png");
    player.Tap("TeamChestButton");
    player.WaitFor("TeamChestMainPanel");
  }
};

TEST_F(ClubChestJourney, TheChestShowsTheClubsLevelAndAMemberUnderTheThresholdIsToldWhy) {
  OpenChest(anna);
  EXPECT_EQ(anna.Text("TeamChestMainPanel/Level/Title/Lines/LevelText"), "Level 0/10");
  anna.Step(1);
  anna.Shot("/tmp/club_chest_panel.png");
  EXPECT_EQ(
      club_journeys::Call(anna, "ClubChest_GetStatus")["player"]["playerRedeemThreshold"].AsInt(),
      50);

  anna.Skip(TimeSpan::FromDays(4));  // the weekend: the chest opens
  OpenChest(bruno);
  EXPECT_FALSE(bruno.Sees("TeamChestMainPanel/Level/Redeem")) << "no points, no chest";
  EXPECT_EQ(bruno.Text("MembersList/Content/Bar/Text"), "Earn 50 points to win the prize!");
  bruno.Step(1);
  bruno.Shot("/tmp/club_chest_weekend.png");
  EXPECT_FALSE(club_journeys::Call(bruno, "RedeemReward",
                                   Json::Object({{"reward", "ClubChestReward"}}))["Redeemed"]
                   .AsBool());
}

/// The chest's reminder that the device holds, or none.
Optional<Json> ChestReminder(Player& player) {
  Optional<Json> found;
  const Json answer = player.Do("sdk-calls reminders");
  for (const Json& call : answer["calls"].Items()) {
    const std::string text = call.AsString();
    if (text == "ClearAll") found.Reset();
    if (!text.starts_with("Schedule ")) continue;
    const Json reminder = Json::Parse(text.substr(9));
    if (reminder["notificationId"].AsString().starts_with("team_chest")) found = reminder;
  }
  return found;
}

// The reminder that the chest is ending is due a day before its end, as the game leaves and as it
// leaves again once its clock has moved on, whenever the chest was last read; once the device's
// clock is set past that moment, the reminder due then gives way to the last hour's.
TEST_F(ClubChestJourney, TheEndingChestsReminderIsDueADayBeforeItsEndAlsoAfterTheClockMoves) {
  OpenChest(anna);
  const Json status = club_journeys::Call(anna, "ClubChest_GetStatus");
  const DateTime end = DateTime::Parse(status["eventData"]["active"]["end"].AsString());
  const auto expectDue = [&](const char* when) {
    anna.Do("pause");
    const auto reminder = ChestReminder(anna);
    ASSERT_TRUE(reminder) << when;
    const DateTime due = DateTime::Parse((*reminder)["due"].AsString());
    EXPECT_LT((due - (end - TimeSpan::FromHours(24))).Duration(), TimeSpan::FromMinutes(1))
        << when << ": due " << due.ToString("O") << ", the chest ends " << end.ToString("O");
    anna.Do("resume");
    anna.Step(1);
  };
  expectDue("as read");
  anna.Back();
  anna.WaitFor("TeamMainPanel");
  const DateTime now = DateTime::Parse(anna.Do("clock")["now"].AsString());
  ASSERT_GT(end - now, TimeSpan::FromHours(24));
  anna.Skip((end - now - TimeSpan::FromHours(24)) / 2);
  anna.Step(2);
  expectDue("half way to the reminder, unread since");
  anna.Tap("TeamChestButton");
  anna.WaitFor("TeamChestMainPanel");
  expectDue("half way to the reminder, read again");
  // The device's clock is set on past the reminder's moment, to the chest's last hours, the game
  // open at home: no day's reminder comes then, hours late, but the last hour's at its own time.
  anna.Back();
  anna.WaitFor("TeamMainPanel");
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(2);
  anna.Do("clock " + (end - TimeSpan::FromHours(4)).ToString("O"));
  for (int look = 0; look < 8; ++look) {
    anna.Step(1);
    ASSERT_FALSE(anna.Sees("SystemNotification"))
        << "a reminder due before the clock was set on: " << anna.Text("SystemNotification");
  }
  anna.Do("pause");
  const auto reminder = ChestReminder(anna);
  ASSERT_TRUE(reminder) << "the last hour's";
  const DateTime due = DateTime::Parse((*reminder)["due"].AsString());
  EXPECT_LT((due - (end - TimeSpan::FromHours(1))).Duration(), TimeSpan::FromMinutes(1))
      << "due " << due.ToString("O") << ", the chest ends " << end.ToString("O");
  anna.Do("resume");
}

// The chest's panel, open as the week's redeem window closes, gives way once its countdown ends:
// alone, and under its information's popup, which leaves with it.
TEST_F(ClubChestJourney, ThePanelLeavesWhenTheRedeemWindowCloses) {
  online.PlayOnly({&anna});
  constexpr char kInfo[] = "TeamChestInfoPopup";
  for (const bool underThePopup : {true, false}) {
    SCOPED_TRACE(underThePopup);
    OpenChest(anna);
    const Json status = club_journeys::Call(anna, "ClubChest_GetStatus");
    const DateTime end = DateTime::Parse(status["eventData"]["maxRedeemTime"].AsString());
    const DateTime now = DateTime::Parse(anna.Do("clock")["now"].AsString());
    anna.Skip(end - now - TimeSpan::FromSeconds(20));
    anna.Step(1);
    ASSERT_TRUE(anna.Sees("TeamChestMainPanel")) << "before its end";
    if (underThePopup) {
      anna.Tap("TopBar/Info");
      anna.WaitFor(kInfo);
    }
    anna.Step(22);
    EXPECT_FALSE(anna.Sees("TeamChestMainPanel")) << underThePopup;
    EXPECT_FALSE(anna.Sees(kInfo)) << underThePopup;
    anna.WaitFor("TeamMainPanel");
    anna.Back();
    anna.WaitFor("New Home");
  }
}

// A booster that Anna cannot afford is told by the store, no error of the game's, and its popup
// stays for another try.
TEST_F(ClubChestJourney, ABoosterThatCannotBeAffordedLeavesItsPopupOpen) {
  online.PlayOnly({&anna});
  OpenChest(anna);
  anna.Step(1);
  anna.Tap("BoosterButton");
  anna.WaitFor("TeamChestBoosterPopup");
  anna.Tap("TeamChestBoosterPopup/Buy");
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("TeamChestBoosterPopup/Buy"));
  EXPECT_FALSE(club_journeys::Call(anna, "ClubChest_GetStatus")["player"]["booster"].AsBool());
}

/// Anna, alone on the server and in no club, at the clubs' screen.
Player& AtTheClubsScreen(Online& online) {
  club_journeys::StartWith(online, 130);
  online.server.Start();
  online.StartAtHome();
  Player& anna = online[0];
  anna.Tap("TeamButton");
  anna.WaitFor("TeamMainPanel");
  return anna;
}

/// She founds "I Lupi" there, and its page comes.
void FoundTheWolves(Player& anna) {
  club_journeys::NameANewClub(anna, "I Lupi");
  anna.Tap("CreateRow/Create");
  anna.WaitFor("ClubPage/Club/Name");
  anna.Step(2);
}

/// Anna, without a club, opens the clubs' screen and founds one there.
TEST(ClubChestFounding, TheChestOfAClubFoundedOnTheClubsScreenShowsAtOnce) {
  Online online(1);
  Player& anna = AtTheClubsScreen(online);
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("TeamChestButton/NoEvent")) << "no club, no chest";
  FoundTheWolves(anna);
  anna.Shot("/tmp/club_chest_founded.png");
  EXPECT_TRUE(anna.Sees("TeamChestButton/Info")) << "the new club's chest";
  EXPECT_FALSE(anna.Sees("TeamChestButton/NoEvent"));
  anna.Tap("TeamChestButton");
  anna.WaitFor("TeamChestMainPanel");
}

/// On a tablet's wide bar the chest's countdown stands beside the chest, not in the middle of the
/// room that the bar has to spare.
TEST(ClubChestFounding, OnAWideBarTheCountdownStandsBesideItsChest) {
  Online online(1, {.size = "768x1024"});
  Player& anna = AtTheClubsScreen(online);
  FoundTheWolves(anna);
  anna.Shot("/tmp/club_chest_wide_bar.png");
  const auto rect = [&](const std::string& name) { return anna.Do("check " + name)["rect"]; };
  const auto chest = rect("TeamChestButton/Chest");
  const auto timer = rect("TeamChestButton/Info/Active/Timer");
  const int64_t chestEnd = chest[0].AsInt64() + chest[2].AsInt64();
  EXPECT_LT(timer[0].AsInt64() - chestEnd, 16)
      << "the chest ends at " << chestEnd << ", its countdown starts at " << timer[0].AsInt64();
}

/// A Wednesday of a chest that lies ahead of any day the tests run on.
constexpr char kChestWednesday[] = "clock 2030-01-02T13:00:00.0000000Z";

/// Anna alone in her club, on a server whose first table is played over one hand.
class ClubChestPoints : public testing::Test {
 public:
  ClubChestPoints() {
    server.Kill();
    PlayAgainstWeakBots(
        server, {{"Table_1", R"({"points": 1, "canRematch": false, "fallbackToOffline": true})"}});
    NewPlayersGetTokens(server, 200);
    server.WriteConfig(
        "meet_your_team_off.json",
        R"({"type": "meetYourTeam", "tags": ["startup"], "content": {"enabled": false}})");
  }

  /// From home, wins five matches at "Table_1", 10 points each for the club, and comes back home.
  void WinFiveMatchesForTheClub() {
    for (int match = 0; match < 5; ++match) {
      anna.Do(Format("deal {0}", kWonDeal));
      anna.Do("choose Table_1");
      ASSERT_TRUE(PlayTheHandAndLeaveTo(anna, "ChooseTablePanel", 3)) << match;
    }
    anna.Back();
    anna.WaitFor("New Home");
  }

  /// From home on the chest's Wednesday, goes on to Saturday, when the chest opens, and opens the
  /// club's chest at its Redeem.
  void OpenTheClubsChestOnSaturday() {
    anna.Skip(TimeSpan::FromDays(3));  // Saturday: the chest opens
    anna.Step(3);
    if (anna.Sees("AYCWJoinPopUp")) {  // the weekend's climb invites the player too
      anna.Tap("AYCWJoinPopUp/Close");
      anna.WaitUntilGone("AYCWJoinPopUp");
    }
    anna.Tap("TeamButton");
    anna.WaitFor("TeamMainPanel");
    anna.Step(1);
    anna.Tap("TeamChestButton");
    anna.WaitFor("TeamChestMainPanel/Screen/Body/Level/Redeem");
    anna.Step(1);
  }

  Json Status() { return Json::Parse(anna.Do("call ClubChest_GetStatus {}")["answer"].AsString()); }

  /// Anna's game started at home on the chest's Wednesday, and her open club "I Lupi" founded
  /// through the server's call.
  void FoundAnOpenClubOnTheChestsWednesday() {
    StartAtHomeOnDate(server, anna, kChestWednesday);
    const Json created = club_journeys::Call(
        anna, "Club_Create",
        Json::Object({{"data", Json::Object({{"name", "I Lupi"}, {"open", true}})}}));
    ASSERT_EQ(created["operationCompleted"], true) << created.ToString();
  }

  ServerProcess server;
  Player anna{{.server = server.Address(), .quickBots = true}};
};

TEST_F(ClubChestPoints, WinsFillTheChestAndAtTheWeekendItsMemberOpensItOnce) {
  StartAtHomeOnDate(server, anna, kChestWednesday);
  // She founds her club and looks at its empty chest before she plays.
  anna.Tap("TeamButton");
  anna.WaitFor("TeamMainPanel");
  club_journeys::NameANewClub(anna, "I Lupi");
  anna.Tap("CreateRow/Create");
  anna.WaitFor("ClubPage/Club/Name");
  anna.Tap("TeamChestButton");
  anna.WaitFor("TeamChestMainPanel");
  anna.Back();
  anna.WaitFor("TeamMainPanel");
  anna.Back();
  anna.WaitFor("New Home");
  ASSERT_NO_FATAL_FAILURE(WinFiveMatchesForTheClub());
  EXPECT_EQ(Status()["team"]["points"].AsInt(), 50);

  OpenTheClubsChestOnSaturday();
  anna.Shot("/tmp/club_chest_redeem.png");
  const int64_t coins = club_journeys::Call(anna, "OpenApp")["user"]["coins"].IntOr(0);
  anna.Tap("Level/Redeem");
  OpenTheChest(anna);
  EXPECT_TRUE(Status()["player"]["redeemed"].AsBool());
  EXPECT_EQ(club_journeys::Call(anna, "OpenApp")["user"]["coins"].IntOr(0), coins + 500);
  EXPECT_FALSE(club_journeys::Call(anna, "RedeemReward",
                                   Json::Object({{"reward", "ClubChestReward"}}))["Redeemed"]
                   .AsBool())
      << "paid once";
}

// The answer of the chest's redeem is lost: the server paid it. The game cannot tell what the
// club's chest held: it stands opened, saying that its prizes are the player's, and asks for no
// taps that are refused; the club's chest offers it no more.
TEST_F(ClubChestPoints, AChestWhoseRedeemsAnswerIsLostSaysItIsOpenedAndIsPaidOnce) {
  ASSERT_NO_FATAL_FAILURE(FoundAnOpenClubOnTheChestsWednesday());
  for (const char* text : {"RedeemReward", "Request timeout"}) anna.Expect(text);
  ASSERT_NO_FATAL_FAILURE(WinFiveMatchesForTheClub());
  OpenTheClubsChestOnSaturday();
  const int64_t coins = club_journeys::Call(anna, "OpenApp")["user"]["coins"].IntOr(0);
  ASSERT_TRUE(RedeemTheChestWithItsAnswerLost(anna, "Level/Redeem", ""));
  EXPECT_TRUE(Status()["player"]["redeemed"].AsBool());
  EXPECT_EQ(club_journeys::Call(anna, "OpenApp")["user"]["coins"].IntOr(0), coins + 500);
}

// Anna's clock goes around the end of the week whose chest her wins filled, her game started again
// at each stop: an hour before it, a week on, a day back, an hour after it, a day back into the
// weekend and a week on. The chest is offered and paid once, in its weekend, and no stop offers it
// again.
TEST_F(ClubChestPoints, AClockThatGoesAWeekOnAndADayBackPaysTheChestOnce) {
  ASSERT_NO_FATAL_FAILURE(FoundAnOpenClubOnTheChestsWednesday());
  for (int match = 0; match < 5; ++match) {
    anna.Do(Format("deal {0}", kWonDeal));
    anna.Do("choose Table_1");
    ASSERT_TRUE(PlayTheHandAndLeaveTo(anna, "ChooseTablePanel", 3)) << match;
  }
  ASSERT_EQ(Status()["team"]["points"].AsInt(), 50);
  const DateTime end =
      DateTime::Parse(Status()["eventData"]["maxRedeemTime"].AsString()).ToUniversalTime();
  const auto coins = [&] { return club_journeys::Call(anna, "OpenApp")["user"]["coins"].IntOr(0); };
  const int64_t before = coins();
  const std::string offered = AroundTheRoundsEnd(anna, end, [&] {
    // The other events' popups at home, such as the division's round, are closed first.
    EXPECT_TRUE(ComeHome(anna));
    anna.Tap("TeamButton");
    anna.WaitFor("TeamMainPanel");
    anna.Step(2);
    anna.Tap("TeamChestButton");
    anna.Step(3);
    const bool redeem = anna.Sees("TeamChestMainPanel/Level/Redeem");
    if (redeem) {
      anna.Tap("Level/Redeem");
      OpenTheChest(anna);
    }
    return redeem;
  });
  EXPECT_EQ(offered, " at -1h;");
  EXPECT_EQ(coins() - before, 500);
}

// The week over and settled, the clocks of Anna's game and of its server go a day back, and the
// club's bar rightly says that no chest is on: the settled week is not shown again. On the next
// Monday, in the same run, re-entering the club shows the new week's chest.
TEST_F(ClubChestPoints, ANoChestAnswerIsAskedAgainOnTheNextVisitToTheClub) {
  ASSERT_NO_FATAL_FAILURE(FoundAnOpenClubOnTheChestsWednesday());
  anna.Do(Format("deal {0}", kWonDeal));
  anna.Do("choose Table_1");
  ASSERT_TRUE(PlayTheHandAndLeaveTo(anna, "ChooseTablePanel", 3));
  const DateTime end =
      DateTime::Parse(Status()["eventData"]["maxRedeemTime"].AsString()).ToUniversalTime();
  const auto visitTheClub = [&] {
    EXPECT_TRUE(ComeHome(anna));
    anna.Tap("TeamButton");
    anna.WaitFor("TeamMainPanel");
    anna.Step(3);
    const bool chest = anna.Sees("TeamChestButton/Info/Active");
    EXPECT_NE(chest, anna.Sees("TeamChestButton/NoEvent/High"));
    anna.Back();
    anna.WaitFor("New Home");
    return chest;
  };
  // Monday: the game starts again and the week is settled.
  anna.Do("clock " + (end + TimeSpan::FromMinutes(5)).ToString("O"));
  anna.Kill();
  anna.StartAtHome();
  ASSERT_TRUE(Status()["eventAvailable"].AsBool()) << "the new week's chest";
  // A day back: the server, started again, follows the game's clock.
  anna.Do("clock " + (end - TimeSpan::FromHours(12)).ToString("O"));
  server.Kill();
  server.Start();
  ASSERT_FALSE(Status()["eventAvailable"].AsBool()) << "the settled week";
  EXPECT_FALSE(visitTheClub()) << "a day back";
  anna.Do("clock " + (end + TimeSpan::FromMinutes(10)).ToString("O"));
  EXPECT_TRUE(visitTheClub()) << "the next Monday";
  anna.Tap("TeamButton");
  anna.WaitFor("TeamMainPanel");
  anna.Step(2);
  anna.Tap("TeamChestButton");
  anna.WaitFor("TeamChestMainPanel");
}

// The week's countdown ends on a club screen left open: the next week's chest comes in its place.
TEST_F(ClubChestPoints, TheNextWeeksChestComesOnAClubScreenLeftOpenAtTheEndOfTheLastWeeks) {
  ASSERT_NO_FATAL_FAILURE(FoundAnOpenClubOnTheChestsWednesday());
  const DateTime end =
      DateTime::Parse(Status()["eventData"]["maxRedeemTime"].AsString()).ToUniversalTime();
  anna.Tap("TeamButton");
  anna.WaitFor("TeamMainPanel");
  anna.WaitFor("TeamChestButton/Info/Active");
  anna.Do("clock " + (end - TimeSpan::FromHours(1)).ToString("O"));
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("TeamChestButton/Info/Active")) << "the weekend's chest";
  anna.Do("clock " + (end + TimeSpan::FromMinutes(1)).ToString("O"));
  anna.Step(3);
  EXPECT_TRUE(anna.Sees("TeamChestButton/Info/Active"));
  EXPECT_EQ(anna.Text("TeamChestButton/Info/Active/Timer"), "04 d 23 h");
}

}  // namespace
}  // namespace tresk
