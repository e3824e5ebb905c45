#include <gmock/gmock.h>

#include <chrono>
#include <utility>

#include "journeys/kills.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/json.h"
#include "platform/base/text.h"
#include "support/journey/first_run.h"
#include "support/journey/player.h"
#include "support/journey/server_process.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

/// Thursday, a minute before the weekend's climb shows.
constexpr char kThursday[] = "clock 2025-03-06T11:59:00.0000000Z";
constexpr char kFriday[] = "clock 2025-03-07T00:01:00.0000000Z";
constexpr char kFridayLater[] = "clock 2025-03-07T09:00:00.0000000Z";
constexpr char kSaturday[] = "clock 2025-03-08T00:01:00.0000000Z";
/// Monday morning: the climb is over, and still shown until noon.
constexpr char kMonday[] = "clock 2025-03-10T09:00:00.0000000Z";

void StartAtHomeOn(Player& player, const char* clock) {
  player.Start();
  player.Do(clock);
  player.StartAtHome();
}

// On a small screen the events' buttons stand close together under the top bar, each with the chip
// of its time: the chips keep apart.
TEST(Climb, ItsButtonsChipKeepsClearOfItsNeighboursOnASmallScreen) {
  Player anna({.size = "450x800"});
  // A week of the dig, as well.
  StartAtHomeOn(anna, "clock 2025-03-07T12:00:00.0000000Z");
  anna.WaitFor("AYCWJoinPopUp/Close");
  anna.Tap("AYCWJoinPopUp/Close");
  anna.WaitFor("pickaxe/Countdown");
  anna.WaitFor("allYouCanWin/Countdown");
  anna.Step(1);
  anna.Shot("/tmp/climb_home_buttons_450.png");
  const Json one = anna.Where("pickaxe/Countdown");
  const Json other = anna.Where("allYouCanWin/Countdown");
  // Side by side or one above the other, as the room under the top bar has them.
  double apart = -1e9;
  for (const int axis : {0, 1}) {
    const double a = one[axis].AsDouble(), b = other[axis].AsDouble();
    const double aEnd = a + one[axis + 2].AsDouble(), bEnd = b + other[axis + 2].AsDouble();
    apart = std::max(apart, a < b ? b - aEnd : a - bEnd);
  }
  EXPECT_GE(apart, 8) << one.ToString() << " beside " << other.ToString();
}

// Anna looked at last weekend's climb on Monday, over, and left the game running. The next
// weekend's climb offers its Play when she opens it, not the last one's end.
/// The climb's panel on a phone, a tablet and a tall phone.
class ClimbAtASize : public testing::TestWithParam<const char*> {};

// The goal's leaf has no number: its card stands at its tip, on its side of the stalk, where it
// reads as the goal's step, and whole in the stalk's list, one of two prizes too.
TEST_P(ClimbAtASize, EachGoalsCardStandsBesideItsLeafInTheWindow) {
  Player anna({.size = GetParam()});
  StartAtHomeOn(anna, kSaturday);
  anna.WaitFor("AYCWJoinPopUp/Close");
  anna.Tap("AYCWJoinPopUp/Close");
  anna.WaitUntilGone("AYCWJoinPopUp");
  anna.Tap("allYouCanWin");
  anna.WaitFor("AYCWMainPanel/play_now/Play");
  anna.Step(2);
  const Json window = anna.Where("AYCWMainPanel/Screen");
  // The stalk's list cuts what stands past it, and is narrower than a wide window.
  const Json list = anna.Where("AYCWMainPanel/Screen/Body/Stalk");
  int cards = 0;
  // The first goal has one prize, the second two.
  for (const char* goal : {"Insurance3", "Insurance6"}) {
    const std::string row = std::string(goal) + "/Row/";
    // Scrolled into view, above the play card, where the lower goal gives way to the higher.
    const auto inView = [&] {
      if (!anna.Sees(row + "Insurance")) return false;
      const Json card = anna.Where(row + "Insurance"), play = anna.Where("AYCWMainPanel/play_now");
      return card[1].AsDouble() > window[1].AsDouble() + 80 &&
             card[1].AsDouble() + card[3].AsDouble() < play[1].AsDouble();
    };
    for (int drag = 0; drag < 12 && !inView(); ++drag) {
      anna.Drag("AYCWMainPanel/Screen/Body/Stalk", 0, -120);
      anna.Step(1);
    }
    if (!inView()) continue;
    ++cards;
    anna.Shot(Format("/tmp/tresk/build/climb_goal_{0}_{1}.png", goal, GetParam()));
    const auto middle = [&](const std::string& name) {
      const Json box = anna.Where(row + name);
      return box[0].AsDouble() + box[2].AsDouble() / 2;
    };
    const double stalk = middle("Stalk");
    EXPECT_GT((middle("Insurance") - stalk) * (middle("Leaf") - stalk), 0) << goal;
    const Json card = anna.Where(row + "Insurance");
    EXPECT_GE(card[0].AsDouble(), list[0].AsDouble()) << goal << " " << card.ToString();
    EXPECT_LE(card[0].AsDouble() + card[2].AsDouble(), list[0].AsDouble() + list[2].AsDouble())
        << goal << " " << card.ToString();
    // Its prizes side by side, or stacked where a phone has no room for them so, the card leaves
    // the leaf whole.
    const Json leaf = anna.Where(row + "Leaf");
    const bool left = middle("Leaf") < stalk;
    const double apart = left ? leaf[0].AsDouble() - (card[0].AsDouble() + card[2].AsDouble())
                              : card[0].AsDouble() - (leaf[0].AsDouble() + leaf[2].AsDouble());
    EXPECT_GE(apart, 0) << goal << " " << card.ToString() << " by " << leaf.ToString();
  }
  EXPECT_EQ(cards, 2);
}
INSTANTIATE_TEST_SUITE_P(Sizes, ClimbAtASize, testing::Values("450x800", "768x1024", "1080x2400"));

TEST(Climb, TheNextClimbThatStartsWhileTheGameRunsOffersItsPlay) {
  Player anna;
  StartAtHomeOn(anna, kMonday);
  anna.WaitFor("allYouCanWin");
  anna.Step(3);
  anna.Do("clock 2025-03-14T10:00:00.0000000Z");
  anna.Step(3);
  anna.Do("clock 2025-03-15T00:05:00.0000000Z");
  anna.Step(3);
  if (anna.Sees("AYCWJoinPopUp/Close")) anna.Tap("AYCWJoinPopUp/Close");
  anna.WaitFor("allYouCanWin");
  anna.Tap("allYouCanWin");
  anna.WaitFor("AYCWMainPanel");
  double waited = 0;
  for (; waited < 5 && !anna.Sees("AYCWMainPanel/play_now/Play"); waited += 0.1) anna.Step(0.1);
  EXPECT_TRUE(anna.Sees("AYCWMainPanel/play_now/Play"));
  EXPECT_FALSE(anna.Sees("AYCWMainPanel/ended"));
}

TEST(Climb, ItsButtonComesOnTimeAndItsInvitationOnceADay) {
  Player anna;
  StartAtHomeOn(anna, kThursday);
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("allYouCanWin"));
  anna.Skip(TimeSpan::FromSeconds(120));
  anna.WaitFor("allYouCanWin");
  EXPECT_TRUE(Contains(anna.Text("allYouCanWin/Countdown/Time"), "Starts in"));
  anna.Shot("/tmp/climb_home_button.png");
  anna.Tap("allYouCanWin");
  anna.WaitFor("AYCWMainPanel");
  anna.WaitFor("AYCWMainPanel/event_not_started");
  anna.Shot("/tmp/climb_not_started.png");
  anna.Kill();

  StartAtHomeOn(anna, kFriday);
  anna.WaitFor("AYCWJoinPopUp");
  anna.Shot("/tmp/climb_join.png");
  // Its title on the ribbon over the card, as the other events' popups have it.
  EXPECT_EQ(anna.Text("AYCWJoinPopUp/Card/Title"), "SPECIAL EVENT");
  EXPECT_FALSE(anna.Sees("AYCWJoinPopUp/Body/Title"));
  anna.Kill();
  StartAtHomeOn(anna, kFridayLater);
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("AYCWJoinPopUp"));
  anna.Kill();
  StartAtHomeOn(anna, kSaturday);
  anna.WaitFor("AYCWJoinPopUp");
  anna.Kill();

  // Over, with nothing to redeem: the panel says so, and offers nothing.
  StartAtHomeOn(anna, kMonday);
  anna.Tap("allYouCanWin");
  anna.WaitFor("AYCWMainPanel/ended/Over");
  EXPECT_FALSE(anna.Sees("AYCWMainPanel/ended/Overlay"));
  EXPECT_FALSE(anna.Sees("AYCWMainPanel/play_now"));
  anna.Shot("/tmp/climb_over.png");
  // Its invitation, opened now, does not announce it as on.
  anna.Do("back");
  anna.Do("open AYCWJoinPopUp");
  anna.WaitFor("AYCWJoinPopUp/Title");
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("AYCWJoinPopUp/Dates"));
  EXPECT_EQ(anna.Text("AYCWJoinPopUp/Title"), "EVENT ENDED");
}

// The invitation that home opened in the climb's last minutes, still open as the climb ends,
// offers no climb that is over, and offers it again with the clock set back into it.
TEST(Climb, ItsInvitationLeftOpenPastItsEndOffersNoClimb) {
  Player anna({.language = "it", .size = "450x800"});
  StartAtHomeOn(anna, "clock 2025-03-09T23:57:00.0000000Z");
  anna.WaitFor("AYCWJoinPopUp/PlayNow");
  EXPECT_EQ(anna.Text("AYCWJoinPopUp/PlayNow"), "Scala");
  anna.Do("clock 2025-03-10T00:01:00.0000000Z");
  anna.Step(1);
  anna.Shot("/tmp/tresk/build/climb_join_past_end_450x800_it.png");
  EXPECT_TRUE(anna.Sees("AYCWJoinPopUp/Title"));
  EXPECT_FALSE(anna.Sees("AYCWJoinPopUp/PlayNow")) << "past the climb's end";
  anna.Do("clock 2025-03-09T23:58:00.0000000Z");
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("AYCWJoinPopUp/PlayNow")) << "back in the climb";
}

// Between two weekends' climbs none is shown, and the server starts no match at its table: the
// panel, opened there directly, offers no Play and goes home.
TEST(Climb, ItsPanelOpenedBetweenTwoClimbsOffersNoPlayAndGoesHome) {
  Player anna;
  StartAtHomeOn(anna, "clock 2025-03-12T10:00:00.0000000Z");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("allYouCanWin"));
  anna.Do("open AYCWMainPanel");
  anna.WaitFor("AYCWMainPanel");
  bool playable = false;
  for (double waited = 0; waited < 5 && anna.Sees("AYCWMainPanel"); waited += 0.1) {
    playable = playable || anna.CanTap("AYCWMainPanel/play_now/Play");
    anna.Step(0.1);
  }
  EXPECT_FALSE(playable);
  anna.Step(1);
  EXPECT_EQ(anna.Screen()["panels"].ToString(), R"(["New Home"])");
}

/// A player of the built-in server in a club of her own, at home on a Friday of the fat race,
/// which is also one of the climb.
class ClimbOnARaceDay : public testing::Test {
 public:
  void Begin(int climbLevel) {
    WriteFile(JoinPath(anna.ProfileFolder(), "settings.json"),
              Json::Object({{"server.config", config.Path()}}).ToString());
    // Tokens enough to found a club.
    WriteFile(config.Path("new_player.json"), NewPlayerWith(R"("tokens": 130)"));
    WriteUnlockAt(config.Path(), "specialEvents_fatRace", 1);
    WriteUnlockAt(config.Path(), "specialEvents_aycw", climbLevel);
    anna.Start();
    anna.Do("clock 2030-01-03T10:00:00.0000000Z");
    anna.Kill();
    anna.StartAtHome();
    const Json created = Json::Parse(
        anna.Do(R"(call Club_Create {"data": {"name": "I Golosi", "open": true}})")["answer"]
            .AsString());
    ASSERT_EQ(created["operationCompleted"], true) << created.ToString();
    anna.Do("clock 2030-01-04T10:00:00.0000000Z");
    anna.Kill();
    anna.StartAtHome();
    anna.Step(2);
    // The news of the race's gems comes first, at the first visit of the race's days.
    if (anna.Sees("PopupGemsFatRacePrize")) {
      anna.Tap("PopupGemsFatRacePrize/Close");
      anna.WaitUntilGone("PopupGemsFatRacePrize");
    }
    anna.Kill();
    anna.StartAtHome();
    anna.Step(2);
  }

  TemporaryDirectory config;
  Player anna;
};

TEST_F(ClimbOnARaceDay, TheRacesAnnouncementWaitsForTheVisitAfterTheClimbsInvitation) {
  Begin(1);
  anna.WaitFor("AYCWJoinPopUp");
  EXPECT_FALSE(anna.Sees("FatRaceAuthorityPanel"));
  anna.Tap("AYCWJoinPopUp/Close");
  anna.WaitUntilGone("AYCWJoinPopUp");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("FatRaceAuthorityPanel"));
  // The next visit of home, in the same run of the game and after a restart.
  anna.Tap("Settings");
  anna.WaitFor("SettingsPanel");
  anna.Do("back");
  anna.WaitFor("FatRaceAuthorityPanel");
  EXPECT_FALSE(anna.Sees("AYCWJoinPopUp"));
  anna.Tap("FatRaceAuthorityPanel/Close");
  anna.WaitUntilGone("FatRaceAuthorityPanel");
  anna.Kill();
  anna.StartAtHome();
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("FatRaceAuthorityPanel"));
  EXPECT_FALSE(anna.Sees("AYCWJoinPopUp"));
}

TEST_F(ClimbOnARaceDay, AClimbStillLockedForThePlayerSendsNoInvitation) {
  Begin(50);
  anna.WaitFor("FatRaceAuthorityPanel");
  anna.Tap("FatRaceAuthorityPanel/Close");
  anna.WaitUntilGone("FatRaceAuthorityPanel");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("AYCWJoinPopUp"));
  EXPECT_FALSE(anna.Sees("allYouCanWin"));
}

// Home left open while the clock steps back a day, from the race's Friday to the Thursday before,
// shows Thursday's buttons: no race, and the climb that starts the next day; and Friday's again
// once the clock comes back past midnight.
TEST_F(ClimbOnARaceDay, HomeLeftOpenAsTheClockStepsBackADayShowsThatDaysButtons) {
  Begin(1);
  anna.WaitFor("AYCWJoinPopUp");
  anna.Tap("AYCWJoinPopUp/Close");
  anna.WaitUntilGone("AYCWJoinPopUp");
  anna.WaitFor("fatRace/Countdown");
  anna.Do("clock 2030-01-04T14:10:00.0000000Z");
  anna.Step(1);
  EXPECT_TRUE(Contains(anna.Text("allYouCanWin/Countdown/Time"), "Ends in"));
  EXPECT_TRUE(Contains(anna.Text("fatRace/Countdown/Time"), "Ends in"));

  anna.Do("clock 2030-01-03T14:10:00.0000000Z");
  anna.Step(1);
  anna.Shot("/tmp/climb_race_day_before.png");
  EXPECT_FALSE(anna.Sees("fatRace")) << "the day before the race";
  EXPECT_TRUE(Contains(anna.Text("allYouCanWin/Countdown/Time"), "Starts in"))
      << anna.Text("allYouCanWin/Countdown/Time");

  anna.Do("clock 2030-01-04T00:05:00.0000000Z");
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("fatRace")) << "the race's Friday again";
  EXPECT_TRUE(Contains(anna.Text("fatRace/Countdown/Time"), "Ends in"));
  EXPECT_TRUE(Contains(anna.Text("allYouCanWin/Countdown/Time"), "Ends in"))
      << anna.Text("allYouCanWin/Countdown/Time");
}
/// A weekend's Friday that lies ahead of any day the tests run on, as a stepped server's clock only
/// goes forward.
constexpr char kClimbFriday[] = "clock 2030-01-04T00:01:00.0000000Z";

/// Deals of the climb's table that the driver's play wins, and loses, against its bot.
constexpr int kWon = 2;
constexpr int kLost = 1;

/// A player at the climb's panel, on a server whose climb table is played over one hand.
class ClimbMatches : public testing::Test {
 public:
  ClimbMatches() {
    server.Kill();
    PlayAgainstWeakBots(server, {{"Table_AYCW", R"({"points": 1, "bet": {"type": "Coins",
        "value": 200}, "visible": false, "canRematch": false, "canInvite": false,
        "fallbackToOffline": true})"}});
  }

  /// Starts the game again in a window of `size` and opens the climb, until `shown` is drawn.
  void OpenTheClimbAt(const char* size, const std::string& shown) {
    anna.Kill();
    anna.SetWindow(size, "en");
    anna.StartAtHome();
    anna.Tap("allYouCanWin");
    anna.WaitFor(shown);
    anna.Step(2);
  }

  /// Made a developer and started again, wins the climb's next match from its panel at once, with
  /// the developer's instant end, and is back once that menu has gone.
  void WinAtOnceAsADeveloper() {
    MakeDeveloper(server, anna);
    anna.StartAtHome();
    anna.Tap("allYouCanWin");
    anna.WaitFor("AYCWMainPanel/play_now/Play");
    anna.Tap("play_now/Play");
    anna.WaitFor("DeveloperInstantEndMatchMenu");
    anna.Tap("Win");
    anna.WaitUntilGone("DeveloperInstantEndMatchMenu");
  }

  /// The game's warnings go to its log too, for `WarningsOfGainsWithoutTheirCounter`.
  void WarningsToTheLog() {
    CreateDirectories(anna.ProfileFolder());
    WriteFile(JoinPath(anna.ProfileFolder(), "preferences.json"), R"({"localLogsLevel":"Warn"})");
  }
  /// The warnings of gains that fly on while their counter has gone.
  int WarningsOfGainsWithoutTheirCounter() { return anna.LogLinesWith({"Target is null"}); }

  /// From the climb's start, with the game's warnings in its log: three won matches, back on the
  /// climb's panel at once, before the marker climbs to the first goal; whether all were won.
  bool WinTheFirstGoalAndComeBackToTheClimb() {
    WarningsToTheLog();
    Begin();
    for (int step = 1; step <= 2; ++step) {
      if (!Play(kWon)) return false;
    }
    anna.Do(Format("deal {0}", kWon));
    anna.Tap("play_now/Play");
    if (!anna.Do("hand")["won"].AsBool()) return false;
    anna.Tap("Choices/Leave");
    anna.WaitFor("AYCWMainPanel");
    return true;
  }

  void Begin() {
    StartAtHomeOnDate(server, anna, kClimbFriday);
    anna.WaitFor("AYCWJoinPopUp");
    anna.Tap("PlayNow");
    anna.WaitFor("AYCWMainPanel/play_now");
  }

  /// Plays the climb's table from the panel over that deal, and is back once the marker has moved.
  bool Play(int deal) {
    anna.Do(Format("deal {0}", deal));
    anna.Tap("play_now/Play");
    return PlayTheHandAndLeaveTo(anna, "AYCWMainPanel", 10);
  }

  Json Call(const std::string& id) {
    return Json::Parse(anna.Do("call " + id + " {}")["answer"].AsString());
  }
  Json Climber() { return Call("Aycw_GetStatus")["status"]["playerData"]; }
  /// The end of the climb of now, as the open-app lists it (the first; the next ones follow), or
  /// empty when none is listed.
  std::string TheClimbsEnd() {
    const Json events = Call("OpenApp")["unifiedSpecialEvents"];
    for (const Json& event : events.Items()) {
      if (event["eventType"] == "allYouCanWin") return event["active"]["end"].AsString();
    }
    return "";
  }

  int64_t Balance(const std::string& currency) {
    return Call("OpenApp")["user"][currency].IntOr(0);
  }

  /// Whether the card of the goal at `position` stands between the leaves that its win crosses.
  bool BetweenItsLeaves(int position) {
    const auto middle = [this](const std::string& name) {
      const Json box = anna.Where(name);
      return box[1].AsDouble() + box[3].AsDouble() / 2;
    };
    const double card = middle(Format("Insurance{0}", position));
    return (card - middle(Format("Leaf{0}", position))) *
               (card - middle(Format("Leaf{0}", position + 1))) <
           0;
  }

  /// Whether the marker stands where the leaf of `step` puts it.
  bool MarkerOn(int step) {
    const Json leaf = anna.Where(Format("Leaf{0}/Row/Player", step + 1));
    const Json marker = anna.Where("AYCWMainPanel/Marker");
    const double dx = leaf[0].AsDouble() - (marker[0].AsDouble() + marker[2].AsDouble() / 2);
    const double dy = leaf[1].AsDouble() - (marker[1].AsDouble() + marker[3].AsDouble() / 2);
    return dx * dx + dy * dy < 16 * 16;
  }

  /// To the first checkpoint, three wins after a loss at the foot, which does not count.
  void ClimbToTheFirstCheckpoint() {
    EXPECT_FALSE(Play(kLost));
    EXPECT_EQ(Climber()["currentStep"].AsInt(), 0);
    EXPECT_TRUE(anna.Sees("play_now/Play")) << "a loss at the foot stops nothing";
    EXPECT_TRUE(MarkerOn(0));
    for (int step = 1; step <= 3; ++step) {
      ASSERT_TRUE(Play(kWon));
      EXPECT_EQ(Climber()["currentStep"].AsInt(), step);
      EXPECT_TRUE(MarkerOn(step)) << step;
    }
  }

  ServerProcess server;
  Player anna{{.server = server.Address(), .quickBots = true}};
};

// The climb's table, in the chooser beside the room whose felt it shares, is named for the climb:
// its button leads to the climb's panel, where the match is played.
TEST_F(ClimbMatches, ItsTableInTheChooserIsNamedForTheClimbAndLeadsToItsPanel) {
  Begin();
  anna.Back();
  anna.WaitUntilGone("AYCWMainPanel");
  anna.Do("centre Table_AYCW");
  anna.Step(1);
  EXPECT_EQ(anna.Text("Table_AYCW/Card/Name"), "The magic bean");
  anna.Shot("/tmp/climb_chooser_table.png");
  anna.Tap("Table_AYCW/PlayNow");
  anna.WaitFor("AYCWMainPanel/play_now");
}

// A match lost after a goal: the card over the stalk grows with what it offers, and the marker
// and the goal just under it stand in the room above the card, at every size; the card says once
// what the player keeps.
TEST_F(ClimbMatches, ALossAfterAGoalLeavesItsGoalInSightAboveTheCard) {
  Begin();
  ClimbToTheFirstCheckpoint();
  ASSERT_TRUE(Play(kWon));
  ASSERT_FALSE(Play(kLost));
  for (const char* size : {"450x800", "768x1024", "1080x2400"}) {
    OpenTheClimbAt(size, "match_lost/WithInsurance/Kept");
    anna.Shot(Format("/tmp/tresk/build/climb_lost_{0}.png", size));
    EXPECT_FALSE(anna.Sees("Body/Bottom/Held")) << "what she keeps, said once";
    const Json goal = anna.Where("Insurance3/Row/Insurance"),
               card = anna.Where("AYCWMainPanel/Screen/Body/Bottom");
    EXPECT_LE(goal[1].AsDouble() + goal[3].AsDouble(), card[1].AsDouble())
        << size << ": the goal " << goal.ToString() << " under the card " << card.ToString();
    const Json marker = anna.Where("AYCWMainPanel/Marker");
    EXPECT_GE(marker[1].AsDouble(), anna.Where("AYCWMainPanel/Screen/Body/Stalk")[1].AsDouble())
        << size << ": the marker " << marker.ToString();
  }
  // Over, its goal still to collect: the same.
  anna.Do("clock 2030-01-07T09:00:00.0000000Z");
  anna.Kill();
  anna.StartAtHome();
  anna.WaitFor("AYCWJoinPopUp");  // which says so, and offers to collect rather than to climb
  EXPECT_EQ(anna.Text("AYCWJoinPopUp/PlayNow"), "Collect");
  anna.Tap("PlayNow");
  anna.WaitFor("ended/Overlay/Redeem");
  anna.Step(2);
  anna.Shot("/tmp/tresk/build/climb_over_to_collect.png");
  EXPECT_FALSE(anna.Sees("Body/Bottom/Held"));
  EXPECT_LE(anna.Where("Insurance3/Row/Insurance")[1].AsDouble() +
                anna.Where("Insurance3/Row/Insurance")[3].AsDouble(),
            anna.Where("AYCWMainPanel/Screen/Body/Bottom")[1].AsDouble());
}

// At the top leaf the round's top prize shows whole under the title bar, with nothing of the castle
// over it, above the marker's leaf, at every size.
TEST_F(ClimbMatches, AtTheTopLeafTheTopPrizeShowsWholeUnderTheBar) {
  Begin();
  for (int step = 1; step <= 9; ++step) ASSERT_TRUE(Play(kWon)) << step;
  ASSERT_EQ(Climber()["currentStep"].AsInt(), 9);
  for (const char* size : {"450x800", "768x1024", "1080x2400"}) {
    OpenTheClimbAt(size, "AYCWMainPanel/play_now/Play");
    anna.Shot(Format("/tmp/tresk/build/climb_top_leaf_{0}.png", size));
    const Json prize = anna.Where("Castle/Jackpot"),
               list = anna.Where("AYCWMainPanel/Screen/Body/Stalk");
    EXPECT_GE(prize[1].AsDouble(), list[1].AsDouble())
        << size << ": the prize " << prize.ToString() << " in the list " << list.ToString();
    // The castle over it shows whole or not at all, not its foot cut to a strip over the cards.
    const Json castle = anna.Where("Castle/Castle");
    EXPECT_TRUE(castle[1].AsDouble() + castle[3].AsDouble() <= list[1].AsDouble() + 0.5 ||
                castle[1].AsDouble() >= list[1].AsDouble())
        << size << ": the castle " << castle.ToString() << " in the list " << list.ToString();
    const Json leaf = anna.Where("Leaf10/Row/Picture"),
               card = anna.Where("AYCWMainPanel/Screen/Body/Bottom");
    EXPECT_LE(leaf[1].AsDouble() + leaf[3].AsDouble(), card[1].AsDouble())
        << size << ": the leaf " << leaf.ToString() << " over the card " << card.ToString();
    EXPECT_TRUE(MarkerOn(9)) << size;
  }
}

TEST_F(ClimbMatches, ThreeWinsSecureTheFirstGoalAndAContinueThatFailsIsBoughtOnce) {
  Begin();
  ClimbToTheFirstCheckpoint();
  EXPECT_EQ(anna.Text("Bottom/Held/Prizes/Coins/Tile/Amount"), "500") << "the insurance flew in";
  anna.Shot("/tmp/climb_three.png");
  ASSERT_TRUE(Play(kWon));
  EXPECT_EQ(Climber()["currentStep"].AsInt(), 4);
  const int64_t tokens = Balance("tokens");

  // Lost: the continue is bought, and its call fails.
  ASSERT_FALSE(Play(kLost));
  anna.WaitFor("match_lost/Buttons/Continue");
  anna.Shot("/tmp/climb_lost.png");
  anna.Do("fail Aycw_Continue 1");
  anna.Expect("Aycw_Continue");
  anna.Expect("Cannot connect to destination host");
  anna.Tap("match_lost/Buttons/Continue");
  anna.Step(3);
  EXPECT_THAT(anna.Text("Toast/Plate/Message"), testing::HasSubstr("CONNECTION ERROR"));
  EXPECT_TRUE(anna.Sees("match_lost"));
  EXPECT_FALSE(anna.Sees("LoadingScreen"));
  EXPECT_EQ(Balance("tokens"), tokens - 30);

  // Again: the continue bought before is spent, and nothing is bought twice.
  anna.Tap("match_lost/Buttons/Continue");
  anna.WaitFor("play_now/Play");
  anna.Step(2);
  anna.Shot("/tmp/climb_continued.png");
  EXPECT_TRUE(BetweenItsLeaves(3)) << "the first goal's card stays where it was";
  EXPECT_FALSE(Climber()["lastStepLost"].AsBool());
  EXPECT_EQ(Balance("tokens"), tokens - 30);
  EXPECT_EQ(Balance("aycw.continue"), 0);

  // Lost again: the restart offers the insurance held, and pays it once.
  EXPECT_FALSE(Play(kLost));
  anna.Tap("match_lost/Buttons/Restart");
  anna.WaitFor("AYCWResetConfirmPopup");
  anna.Step(1);
  anna.Shot("/tmp/climb_reset_confirm.png");
  EXPECT_EQ(anna.Text("AYCWResetConfirmPopup/Insurance/Prizes/Coins/Tile/Amount"), "1,500")
      << "the next goal, which a continue keeps in reach";
  EXPECT_EQ(anna.Text("AYCWResetConfirmPopup/Continue/Price/Value"), "30");
  const int64_t coins = Balance("coins");
  anna.Tap("AYCWResetConfirmPopup/Redeem");
  // The goal flies to the balances, which come in over the climb's screen and count it whole.
  const std::string balance = "PlayerBar/Balances/Place/Content/Coins/Value";
  anna.WaitFor(balance);
  EXPECT_EQ(anna.Text(balance), Format("{0:n0}", coins)) << "from the balance before";
  const std::string paid = Format("{0:n0}", coins + 500);
  for (int wait = 0; wait < 40 && anna.Sees(balance) && anna.Text(balance) != paid; ++wait) {
    anna.Step(0.1);
  }
  ASSERT_TRUE(anna.Sees(balance)) << "the balances left before the goal arrived";
  EXPECT_EQ(anna.Text(balance), paid);
  anna.WaitFor("AYCWMainPanel/play_now/Play");
  anna.Step(10);
  EXPECT_EQ(Balance("coins"), coins + 500);
  EXPECT_EQ(Climber()["currentStep"].AsInt(), 0);
  EXPECT_TRUE(MarkerOn(0));
}

// Anna taps the restart's confirm again at every frame while its popup goes: the goal is paid once,
// and neither the redeem nor a restart before the first goal is asked again.
TEST_F(ClimbMatches, TapsOnTheRestartsConfirmWhileItsPopupGoesSendItOnce) {
  Begin();
  ClimbToTheFirstCheckpoint();
  for (const int wins : {0, 1}) {
    for (int win = 0; win < wins; ++win) ASSERT_TRUE(Play(kWon));
    ASSERT_FALSE(Play(kLost));
    anna.Tap("match_lost/Buttons/Restart");
    anna.WaitFor("AYCWResetConfirmPopup/Redeem");
    anna.Step(1);
    const int64_t coins = Balance("coins");
    anna.Tap("AYCWResetConfirmPopup/Redeem");
    anna.TapWhileItGoes("AYCWResetConfirmPopup", "Redeem");
    EXPECT_FALSE(anna.SeesWithin("Toast", 2)) << wins << ": " << anna.Text("Toast");
    anna.WaitFor("AYCWMainPanel/play_now/Play");
    EXPECT_EQ(Balance("coins"), coins + (wins == 0 ? 500 : 0)) << wins;
    EXPECT_EQ(Climber()["currentStep"].AsInt(), 0) << wins;
  }
}

// A continue that the player cannot pay for opens the store's "Not enough!" and nothing else: no
// connection error over it, nothing paid, and the lost climb still offers its continue.
TEST_F(ClimbMatches, AContinueThatThePlayerCannotAffordSaysWhatIsLackingAndNothingElse) {
  NewPlayersGetTokens(server, 10);
  Begin();
  ASSERT_TRUE(Play(kWon));
  ASSERT_FALSE(Play(kLost));
  anna.WaitFor("match_lost/Buttons/Continue");
  anna.Tap("match_lost/Buttons/Continue");
  anna.WaitFor("NotEnoughPopup");
  EXPECT_FALSE(anna.SeesWithin("Toast", 3)) << anna.Text("Toast");
  EXPECT_EQ(Balance("tokens"), 10) << "nothing paid";
  anna.Tap("NotEnoughPopup/Close");
  anna.WaitUntilGone("NotEnoughPopup");
  EXPECT_TRUE(anna.CanTap("match_lost/Buttons/Continue"));
  EXPECT_TRUE(Climber()["lastStepLost"].AsBool());
}

// The answers of a continue, of the redeem of a restart and of a restart without goals are lost:
// the server carried each out. The panel asks for the status again and shows the climb as it now
// stands, rather than go on offering the continue or the restart of the loss; nothing is paid or
// taken twice.
TEST_F(ClimbMatches, CallsOfALossWhoseAnswersAreLostLeaveThePanelAtTheClimbAsItNowStands) {
  Begin();
  for (const char* text : {"Aycw_", "RedeemReward", "Request timeout"}) anna.Expect(text);
  for (int step = 1; step <= 3; ++step) ASSERT_TRUE(Play(kWon)) << step;
  const int64_t tokens = Balance("tokens");
  const auto lostAnswerThen = [this](const std::string& call, const std::string& layer) {
    // After the continue's "PURCHASE COMPLETE", once the call's time is up.
    const auto told = [this] {
      return anna.Sees("Toast/Plate/Message") &&
             Contains(anna.Text("Toast/Plate/Message"), "CONNECTION ERROR");
    };
    for (int wait = 0; wait < 100 && !told(); ++wait) anna.Step(0.25);
    EXPECT_TRUE(told()) << call;
    EXPECT_TRUE(anna.SeesWithin(layer, 5)) << call;
    anna.Step(1);
    EXPECT_FALSE(anna.Sees("match_lost")) << call;
    EXPECT_FALSE(anna.Sees("LoadingScreen")) << call;
  };

  ASSERT_FALSE(Play(kLost));
  anna.Do("lose Aycw_Continue 1");
  anna.Tap("match_lost/Buttons/Continue");
  lostAnswerThen("Aycw_Continue", "play_now/Play");
  EXPECT_FALSE(Climber()["lastStepLost"].AsBool());
  EXPECT_EQ(Balance("tokens"), tokens - 30) << "one continue bought";
  EXPECT_EQ(Balance("aycw.continue"), 0);

  ASSERT_FALSE(Play(kLost));
  const int64_t coins = Balance("coins");
  anna.Tap("match_lost/Buttons/Restart");
  anna.WaitFor("AYCWResetConfirmPopup/Redeem");
  anna.Step(1);
  anna.Do("lose RedeemReward 1");
  anna.Tap("AYCWResetConfirmPopup/Redeem");
  lostAnswerThen("RedeemReward", "play_now/Play");
  anna.Step(3);
  EXPECT_EQ(Climber()["currentStep"].AsInt(), 0);
  EXPECT_TRUE(MarkerOn(0));
  EXPECT_EQ(Balance("coins"), coins + 500) << "the goal paid once";

  // A loss before the first goal: the restart pays nothing, and starts again.
  ASSERT_TRUE(Play(kWon));
  ASSERT_FALSE(Play(kLost));
  anna.Tap("match_lost/Buttons/Restart");
  anna.WaitFor("AYCWResetConfirmPopup/Redeem");
  anna.Step(1);
  anna.Do("lose Aycw_Reset 1");
  anna.Tap("AYCWResetConfirmPopup/Redeem");
  lostAnswerThen("Aycw_Reset", "play_now/Play");
  EXPECT_EQ(Climber()["currentStep"].AsInt(), 0);
  EXPECT_EQ(Balance("coins"), coins + 500) << "a win and a loss at the same stake";
  EXPECT_EQ(Balance("tokens"), tokens - 30);
}

// The round ends as Anna looks at the climb, and the status that would say so is held back on the
// way. Her tap on Play waits for it, and plays no table of a climb that is over: the panel then
// shows its end.
TEST_F(ClimbMatches, APlayTappedWhileTheStatusIsOnItsWayWaitsForItAndPlaysNoEndedClimb) {
  Begin();
  ASSERT_TRUE(Play(kWon));
  const std::string ends = TheClimbsEnd();
  ASSERT_FALSE(ends.empty());
  anna.Do("stall Aycw_GetStatus");
  anna.Do("clock " + DateTime::Parse(ends).ToUniversalTime().AddMinutes(1).ToString("O"));
  anna.Step(1);
  anna.Tap("play_now/Play");
  anna.Step(2);
  anna.Do("heal");
  EXPECT_TRUE(anna.SeesWithin("AYCWMainPanel/ended", 5));
  anna.Step(2);
  EXPECT_EQ(anna.Screen()["panels"].ToString(), R"(["AYCWMainPanel"])");
  EXPECT_FALSE(anna.Sees("play_now/Play"));
  EXPECT_FALSE(anna.Sees("Toast"));
}

// The climb's first status, asked as Anna opens its panel from the invitation, does not come in
// time: the panel says so, asks again, and offers the climb's Play once the status comes.
TEST_F(ClimbMatches, ItsFirstStatusThatDoesNotComeIsAskedAgainAndItsPlayFollows) {
  StartAtHomeOnDate(server, anna, kClimbFriday);
  for (const char* text : {"Aycw_GetStatus", "Request timeout", "NO CONTEXT"}) anna.Expect(text);
  anna.WaitFor("AYCWJoinPopUp");
  anna.Do("lose Aycw_GetStatus 1");
  anna.Tap("PlayNow");
  anna.WaitFor("AYCWMainPanel");
  EXPECT_TRUE(anna.SeesWithin("Toast/Plate/Message", 20));
  EXPECT_TRUE(anna.SeesWithin("AYCWMainPanel/play_now/Play", 30));
  EXPECT_TRUE(MarkerOn(0));
  ASSERT_TRUE(Play(kWon));
  EXPECT_EQ(Climber()["currentStep"].AsInt(), 1);
  EXPECT_TRUE(MarkerOn(1));
}

// Back from a won match, the climb's screen shows its own title in every frame from its first:
// the top bar of the match's gains, the badge and the balances, comes not over it, whether they
// flew over the match's sheet as she sat there, or were still to fly as she left it at once.
TEST_F(ClimbMatches, BackFromAMatchTheClimbShowsItsOwnTitleInEveryFrame) {
  Begin();
  const std::string title = "AYCWMainPanel/Panels/AYCWMainPanel/Screen/TopBar/Title";
  // The third brings her second level, whose star comes with the badge.
  for (const double onTheSheet : {3.0, 0.0, 0.0, 3.0}) {
    SCOPED_TRACE(Format("{0} s on the sheet", onTheSheet));
    anna.Do(Format("deal {0}", kWon));
    anna.Tap("play_now/Play");
    ASSERT_TRUE(anna.Do("hand")["won"].AsBool());
    if (onTheSheet > 0) anna.Step(onTheSheet);
    anna.Tap("Choices/Leave");
    int shown = 0;
    List<std::string> covered;
    for (int frame = 0; frame < 480; ++frame, anna.Do("frame")) {
      if (!anna.Sees("AYCWMainPanel")) continue;
      ++shown;
      const bool bar = anna.Sees("PlayerBar"),
                 balances = anna.Sees("PlayerBar/Balances/Place/Content/Coins/Value");
      if ((bar || balances || !anna.Sees(title)) && covered.Count() < 5) {
        covered.Add(Format("frame {0}{1}{2}{3}", frame, bar ? " bar" : "",
                           balances ? " balances" : "", anna.Sees(title) ? "" : " no title"));
      }
    }
    EXPECT_GT(shown, 0);
    EXPECT_TRUE(covered.IsEmpty()) << "of " << shown << " frames: " << Join(", ", covered);
    anna.Step(8);
    CloseTheTablesUnlocked(anna);
  }
}

// The first goal's insurance flies from its leaf to the insurance held, once, and counts up there,
// in sight, from what it showed before the climb to the goal's 500, never above what she holds.
// The balances are not the insurance: home's coins, once she goes there, count only the match's
// win up to what she holds, and the goal's coins never fly to them.
TEST_F(ClimbMatches, AGoalsInsuranceFliesOnceToTheInsuranceHeldAndNeverToTheBalances) {
  ASSERT_TRUE(WinTheFirstGoalAndComeBackToTheClimb());
  const std::string held = "Bottom/Held/Prizes/Coins/Tile/Amount";
  int flights = 0, covered = 0;
  List<std::string> counted, above;
  for (int frame = 0, was = 0; frame < 900; ++frame, anna.Do("frame")) {
    const int flying = anna.Sees("CGA 500 Coins");
    flights += flying && !was;
    was = flying;
    // What the coins land on is drawn over the display: not its figure, which counts.
    covered += anna.Sees("CGA 500 Coins/Amount");
    const std::string shown = anna.Text(held);
    if (!counted.Contains(shown)) counted.Add(shown);
    if (anna.Balance(held) > 500 && above.Count() < 5) {
      above.Add(Format("{0} at frame {1}", shown, frame));
    }
  }
  EXPECT_TRUE(above.IsEmpty()) << Join(", ", above);
  EXPECT_EQ(flights, 1);
  EXPECT_EQ(covered, 0);
  ASSERT_GT(counted.Count(), 2) << "0, some figures on the way, 500: " << Join(" ", counted);
  EXPECT_EQ(counted.First(), "0");
  EXPECT_EQ(counted.Last(), "500");
  EXPECT_EQ(anna.Text(held), "500");
  EXPECT_EQ(WarningsOfGainsWithoutTheirCounter(), 0);

  const int64_t coins = Balance("coins");
  anna.Back();
  anna.WaitFor("New Home");
  const std::string bar = "PlayerBar/Balances/Place/Content/Coins/Value";
  // The match's win, which the climb's screen did not show, counts up to what she holds once home
  // has celebrated her new level.
  for (int frame = 0; frame < 150; ++frame, anna.Step(0.1)) {
    ASSERT_LE(anna.Balance(bar), coins) << "at " << frame;
    ASSERT_FALSE(anna.Sees("CGA 500 Coins")) << "at " << frame;
  }
  EXPECT_EQ(anna.Balance(bar), coins);
}

// She leaves the climb's panel while the first goal's coins fly to the insurance held: the flight
// ends with its panel. Home's coins count only the match's win up to what she holds, the goal's
// coins never fly to them, and the panel, opened again, holds the goal's 500.
TEST_F(ClimbMatches, AGoalsInsuranceLeftInFlightNeverReachesTheBalances) {
  ASSERT_TRUE(WinTheFirstGoalAndComeBackToTheClimb());
  ASSERT_TRUE(anna.SeesWithin("CGA 500 Coins", 15));
  anna.Step(0.5);
  anna.Back();
  anna.WaitFor("New Home");
  const int64_t coins = Balance("coins");
  const std::string bar = "PlayerBar/Balances/Place/Content/Coins/Value";
  for (int frame = 0; frame < 150; ++frame, anna.Step(0.1)) {
    ASSERT_LE(anna.Balance(bar), coins) << "at " << frame;
    ASSERT_FALSE(anna.Sees("CGA 500 Coins")) << "at " << frame;
  }
  EXPECT_EQ(anna.Balance(bar), coins);
  EXPECT_EQ(WarningsOfGainsWithoutTheirCounter(), 0);
  anna.Tap("allYouCanWin");
  anna.WaitFor("AYCWMainPanel/play_now/Play");
  anna.Step(1);
  EXPECT_EQ(anna.Text("Bottom/Held/Prizes/Coins/Tile/Amount"), "500");
}

// The second goal brings tokens, which the insurance held did not show before: once its flight has
// landed, the display shows the whole insurance, coins and tokens, without leaving the panel.
TEST_F(ClimbMatches, TheSecondGoalShowsTheWholeInsuranceHeldWithItsTokensOnThePanel) {
  Begin();
  for (int step = 1; step <= 6; ++step) ASSERT_TRUE(Play(kWon)) << step;
  EXPECT_EQ(Climber()["currentStep"].AsInt(), 6);
  anna.Step(8);
  EXPECT_EQ(anna.Text("Bottom/Held/Prizes/Coins/Tile/Amount"), "2,000");
  EXPECT_TRUE(anna.Sees("Bottom/Held/Prizes/Tokens/Tile/Amount"));
  EXPECT_EQ(anna.Text("Bottom/Held/Prizes/Tokens/Tile/Amount"), "10");
}

// A developer who ends the climb's match at once is back on the climb's panel, with the marker
// one leaf up, as after a match played: she does not land on home.
TEST_F(ClimbMatches, ADevelopersInstantEndComesBackToTheClimbsPanel) {
  Begin();
  EXPECT_FALSE(Play(kLost)) << "a developer's first match is played, so this one is";
  WinAtOnceAsADeveloper();
  anna.WaitUntilGone("JoinRoomSpinner");
  anna.Step(3);
  EXPECT_TRUE(anna.Sees("AYCWMainPanel/play_now/Play"));
  EXPECT_FALSE(anna.Sees("New Home"));
  EXPECT_EQ(Climber()["currentStep"].AsInt(), 1);
  EXPECT_TRUE(MarkerOn(1));
}

TEST_F(ClimbMatches, AWeekOnTheUnpaidInsuranceIsPaidOnceAndTheNewClimbStartsAtTheFoot) {
  Begin();
  ClimbToTheFirstCheckpoint();
  ASSERT_TRUE(Play(kWon));
  ASSERT_EQ(Climber()["currentStep"].AsInt(), 4);
  const int64_t coins = Balance("coins");
  anna.Skip(TimeSpan::FromDays(7));
  anna.Step(2);
  EXPECT_EQ(Balance("coins"), coins + 500);
  EXPECT_EQ(Climber()["currentStep"].AsInt(), 0);
  anna.Skip(TimeSpan::FromMinutes(5));
  anna.Step(2);
  EXPECT_EQ(Balance("coins"), coins + 500) << "paid once";
}

// Anna holds the climb's first goal as it ends. Home, on its Monday, asks whether there is a prize
// to take, and another popup comes in while the answer is on its way: that one keeps the screen
// until it is left, and the climb's end comes at the next visit home.
TEST_F(ClimbMatches, ItsEndThatComesLateLeavesAnotherPopupInPlaceAndComesAtTheNextHome) {
  Begin();
  ClimbToTheFirstCheckpoint();
  anna.Skip(TimeSpan::FromHours(81));  // Monday morning: over, and still shown
  anna.Step(2);
  anna.Do("stall Aycw_GetStatus");
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(1);
  anna.Do("open RatingPopup");
  anna.WaitFor("RatingPopup");
  anna.Do("heal");
  anna.Step(5);
  EXPECT_TRUE(anna.Sees("RatingPopup")) << "in place";
  EXPECT_FALSE(anna.Sees("AYCWJoinPopUp"));
  anna.Back();
  anna.WaitUntilGone("RatingPopup");
  anna.Step(1);
  if (anna.Sees("Decline")) anna.Tap("Decline");  // the system asks whether to notify
  anna.Tap("StoreButton");
  anna.WaitFor("Store");
  anna.Step(1);
  anna.Back();
  EXPECT_TRUE(anna.SeesWithin("AYCWJoinPopUp", 5)) << "at the next home";
}

// The device's clock goes around the end of the climb whose insurance Anna holds, the game started
// again at each stop: an hour before it, a week on, a day back, an hour after it, a day back into
// the climb and a week on. The insurance is paid once, as the climb is settled, and no stop pays it
// again.
TEST_F(ClimbMatches, AClockThatGoesAWeekOnAndADayBackPaysTheInsuranceOnce) {
  Begin();
  ClimbToTheFirstCheckpoint();
  ASSERT_TRUE(Play(kWon));
  const std::string ends = TheClimbsEnd();
  ASSERT_FALSE(ends.empty());
  const int64_t coins = Balance("coins");
  int64_t held = coins;
  const std::string paid = AroundTheRoundsEnd(anna, DateTime::Parse(ends).ToUniversalTime(), [&] {
    const int64_t now = Balance("coins");
    return std::exchange(held, now) != now;
  });
  EXPECT_EQ(paid, " at 167h;");
  EXPECT_EQ(Balance("coins"), coins + 500);
}

/// The same over a climb of four steps, whose top is the second checkpoint: its prizes are the
/// jackpot box's, which the castle shows.
class ShortClimb : public ClimbMatches {
 public:
  ShortClimb() {
    server.WriteConfig("aycw.json", R"({"type": "aycw", "tags": ["startup"], "content": {
        "assetUrl": "aycw", "length": 4, "tableIds": [{"league": -1, "tableId": "Table_AYCW"}],
        "costToContinue": [{"checkpoint": 0, "purchasing": "aycw_continue_small"}],
        "continueCurrency": "aycw.continue"}})");
    server.WriteConfig("aycw_rules.json", R"({"type": "aycwRules", "serverOnly": true, "content": {
        "checkpoints": [{"position": 3, "prizes": [{"type": "Coins", "value": 500}]},
                        {"position": 4, "prizes": [{"type": "Coins", "value": 1000},
                                                   {"type": "Tokens", "value": 5}]}],
        "jackpotBoxPrizes": [{"type": "Coins", "value": 1000}, {"type": "Tokens", "value": 5}],
        "showJackpotPrizes": true, "showJackpotBox": true}})");
  }

  /// To the top, whose chest is offered once the marker has climbed to it; whether the last
  /// match was won and the chest offered.
  bool ClimbToTheTop() {
    ClimbToTheFirstCheckpoint();
    if (HasFatalFailure()) return false;
    anna.Do(Format("deal {0}", kWon));
    anna.Tap("play_now/Play");
    if (!PlayTheHandAndLeaveTo(anna, "AYCWMainPanel", 0)) return false;
    anna.WaitFor("redeem_prize/OpenChest");
    return true;
  }

  /// Opens the chest at the top, up to its first prize.
  void OpenTheTopsChest() {
    anna.Tap("redeem_prize/OpenChest");
    anna.WaitFor("ChestRedeemPanel");
    anna.Step(1);
  }
};

TEST_F(ShortClimb, AChestAtTheTopThatIsKilledWhileItOpensIsPaidOnce) {
  Begin();
  // The chest is offered once the marker has climbed to it, when the safe holds what it pays: the
  // goals' on the way and the castle's.
  ASSERT_TRUE(ClimbToTheTop());
  anna.Shot("/tmp/climb_top.png");
  EXPECT_EQ(anna.Text("AYCWMainPanel/Jackpot"), "1,000\n5");
  EXPECT_EQ(anna.Text("Held/Prizes/Coins/Tile/Amount"), "1,500");
  EXPECT_EQ(anna.Text("Held/Prizes/Tokens/Tile/Amount"), "5");
  const int64_t coins = Balance("coins"), tokens = Balance("tokens");
  OpenTheTopsChest();
  anna.Shot("/tmp/climb_chest.png");
  anna.Do("lose RedeemReward");
  anna.Tap("Stage");
  anna.Step(2);
  anna.Kill();

  anna.StartAtHome();
  EXPECT_TRUE(Climber()["redeemed"].AsBool());
  EXPECT_EQ(Balance("coins"), coins + 1500);
  EXPECT_EQ(Balance("tokens"), tokens + 5);
  const Json again = Json::Parse(
      anna.Do(R"(call RedeemReward {"reward":"AYCWReward","data":{}})")["answer"].AsString());
  EXPECT_EQ(again["Redeemed"], false);
  EXPECT_EQ(Balance("coins"), coins + 1500);
}

// A developer's instant win reaches the top while the panel stays in view: the chest is offered
// only once the marker has climbed to the castle, when the safe holds what it pays.
TEST_F(ShortClimb, AnInstantWinAtTheTopOffersTheChestOnlyOnceTheMarkerHasClimbed) {
  Begin();
  ClimbToTheFirstCheckpoint();
  ASSERT_FALSE(HasFatalFailure());
  WinAtOnceAsADeveloper();
  for (double waited = 0; waited < 15 && !anna.Sees("redeem_prize/OpenChest"); waited += 0.1)
    anna.Step(0.1);
  ASSERT_TRUE(anna.Sees("redeem_prize/OpenChest"));
  EXPECT_EQ(anna.Text("Held/Prizes"), "1,500\n5");
}

// The last match, won by a developer's instant end, brings its pot while the climb's panel, which
// has no coins counter, stays in view: the pot waits for a counter. The chest at the top flies its
// own prizes only, and the pot flies once, at home's counter.
TEST_F(ShortClimb, ThePotThatWaitedForACounterFliesOnceAtHomeNotOverTheChestsPrizes) {
  Begin();
  ClimbToTheFirstCheckpoint();
  ASSERT_FALSE(HasFatalFailure());
  WinAtOnceAsADeveloper();
  ASSERT_TRUE(anna.SeesWithin("redeem_prize/OpenChest", 15));
  OpenTheTopsChest();
  anna.Tap("Stage");
  // Each count runs by its own gain: the chest's from the balance shown, without the pot.
  List<int64_t> underTheChest, atHome;
  const auto read = [&](List<int64_t>& shown) {
    if (!anna.Sees("Place/Content/Coins")) return;
    const int64_t now = anna.Balance("Place/Content/Coins");
    if (shown.IsEmpty() || shown.Last() != now) shown.Add(now);
  };
  int pots = 0, chests = 0;
  for (int frame = 0, pot = 0, chest = 0; frame < 60; ++frame, anna.Step(0.1)) {
    if (anna.CanTap("ChestRedeemPanel/Next")) anna.Tap("ChestRedeemPanel/Next");
    read(underTheChest);
    const int potNow = anna.Sees("CGA 400 Coins"), chestNow = anna.Sees("CGA 1500 Coins");
    if (frame == 25) anna.Shot("/tmp/tresk/build/climb_top_chest.png");
    pots += potNow && !pot;
    chests += chestNow && !chest;
    pot = potNow;
    chest = chestNow;
  }
  EXPECT_EQ(chests, 1) << "the chest's coins fly to the counter";
  EXPECT_EQ(pots, 0) << "the pot flew over the chest's prizes";
  ASSERT_TRUE(anna.CanTap("ChestRedeemPanel/Collect"));
  anna.Tap("ChestRedeemPanel/Collect");
  anna.WaitUntilGone("ChestRedeemPanel");
  anna.Back();
  anna.WaitFor("New Home");
  for (int frame = 0, pot = 0; frame < 80; ++frame, anna.Step(0.1)) {
    read(atHome);
    const int potNow = anna.Sees("CGA 400 Coins");
    pots += potNow && !pot;
    pot = potNow;
  }
  EXPECT_EQ(pots, 1) << "the pot flies once, at home";
  ASSERT_FALSE(underTheChest.IsEmpty() || atHome.IsEmpty());
  EXPECT_EQ(underTheChest.Last() - underTheChest.First(), 1500) << Join(", ", underTheChest);
  EXPECT_EQ(atHome.First(), underTheChest.Last()) << "the pot counts on from the chest's end";
  EXPECT_EQ(atHome.Last() - atHome.First(), 400) << Join(", ", atHome);
  EXPECT_EQ(atHome.Last(), anna.Balance());
}

// Anna climbed to last week's top and opened its chest. The new week's climb, at its foot, shows
// its Play as soon as its panel does, with the marker on the first leaf: the marker does not climb
// to where it already stands.
TEST_F(ShortClimb, TheNextWeeksClimbAfterTheTopShowsItsPlayAtOnce) {
  Begin();
  ASSERT_TRUE(ClimbToTheTop());
  OpenTheTopsChest();
  anna.Tap("Stage");
  anna.Step(3);
  anna.Skip(TimeSpan::FromDays(7));
  anna.Kill();
  anna.StartAtHome();
  anna.WaitFor("AYCWJoinPopUp/PlayNow");
  anna.Step(1);
  anna.Tap("PlayNow");
  anna.WaitFor("AYCWMainPanel");
  double waited = 0;
  for (; waited < 10 && !anna.Sees("AYCWMainPanel/play_now/Play"); waited += 0.1) anna.Step(0.1);
  EXPECT_LT(waited, 1) << "seconds with the panel and no Play";
  EXPECT_EQ(Climber()["currentStep"].AsInt(), 0);
}

// The status after a win does not come: its answer is lost after the goal's win, and every ask is
// refused after the top's. The panel does not go on offering the Play of the climb as it stood
// before the win: it says that the connection failed, the status asked again climbs the marker,
// and the chest at the top is offered once it comes, and paid once.
TEST_F(ShortClimb, AStatusThatDoesNotComeAfterAWinLeavesNoPlayOfTheClimbBeforeIt) {
  Begin();
  for (const char* text : {"Aycw_GetStatus", "Request timeout", "Cannot connect", "NO CONTEXT"})
    anna.Expect(text);
  for (int step = 1; step <= 2; ++step) ASSERT_TRUE(Play(kWon)) << step;
  const auto winAndLeaveWith = [this](const std::string& fault) {
    anna.Do(Format("deal {0}", kWon));
    anna.Tap("play_now/Play");
    ASSERT_TRUE(anna.Do("hand")["won"].AsBool());
    anna.Do(fault);
    anna.Tap("Choices/Leave");
    anna.WaitFor("AYCWMainPanel");
  };

  // The goal's: the answer is awaited until the call's time is up, and asked again.
  winAndLeaveWith("lose Aycw_GetStatus 1");
  const auto since = std::chrono::steady_clock::now();
  while (!anna.Sees("Leaf3/Row/Marks/Success") &&
         std::chrono::steady_clock::now() - since < std::chrono::seconds(40)) {
    anna.Step(0.25);
  }
  EXPECT_TRUE(anna.Sees("Leaf3/Row/Marks/Success")) << "the stalk as it stood before the win";
  EXPECT_TRUE(anna.SeesWithin("play_now/Play", 10));
  anna.Step(6);
  EXPECT_TRUE(MarkerOn(3));
  EXPECT_EQ(anna.Text("Held/Prizes/Coins/Tile/Amount"), "500") << "the goal's insurance flew in";

  // The top's: the panel says so, and offers no Play of the climb below it.
  winAndLeaveWith("fail Aycw_GetStatus always");
  ASSERT_TRUE(anna.SeesWithin("Toast/Plate/Message", 5));
  EXPECT_THAT(anna.Text("Toast/Plate/Message"), testing::HasSubstr("CONNECTION ERROR"));
  for (int second = 0; second < 8; ++second) {
    anna.Step(1);
    EXPECT_FALSE(anna.Sees("play_now/Play")) << second;
  }
  // Once it comes, in again, the marker climbs to the castle and the chest is offered.
  anna.Do("heal");
  anna.Back();
  anna.WaitFor("allYouCanWin");
  anna.Tap("allYouCanWin");
  anna.WaitFor("AYCWMainPanel");
  ASSERT_TRUE(anna.SeesWithin("redeem_prize/OpenChest", 15));
  EXPECT_EQ(anna.Text("Held/Prizes"), "1,500\n5");
  EXPECT_EQ(Climber()["currentStep"].AsInt(), 4);
  const int64_t coins = Balance("coins"), tokens = Balance("tokens");
  OpenTheTopsChest();
  anna.Tap("Stage");
  anna.Step(3);
  EXPECT_TRUE(Climber()["redeemed"].AsBool());
  EXPECT_EQ(Balance("coins"), coins + 1500);
  EXPECT_EQ(Balance("tokens"), tokens + 5);
}

// The answer of the chest's redeem at the top is lost: the server paid it. The chest then opens all
// the same and reveals what the top's safe held, which the server paid, and asks for no more taps;
// once it is closed the climb's panel shows it opened, and offers it no more. It was paid once.
TEST_F(ShortClimb, AChestWhoseRedeemsAnswerIsLostShowsItsPrizesAndIsNotOfferedAgain) {
  Begin();
  for (const char* text : {"RedeemReward", "Request timeout"}) anna.Expect(text);
  ASSERT_TRUE(ClimbToTheTop());
  const int64_t coins = Balance("coins"), tokens = Balance("tokens");
  OpenTheTopsChest();
  ASSERT_TRUE(OpenTheChestWithItsAnswerLost(anna, "1,500"));
  EXPECT_TRUE(anna.SeesWithin("redeem_prize/Redeemed", 5));
  EXPECT_FALSE(anna.Sees("redeem_prize/OpenChest"));
  EXPECT_TRUE(Climber()["redeemed"].AsBool());
  EXPECT_EQ(Balance("coins"), coins + 1500);
  EXPECT_EQ(Balance("tokens"), tokens + 5);
}

// The back key leaves the chest at the top unopened, as its button does: the climb's panel offers
// it still, and it pays when it is opened.
TEST_F(ShortClimb, AChestLeftByTheBackKeyIsStillOfferedAtTheTop) {
  Begin();
  ASSERT_TRUE(ClimbToTheTop());
  const int64_t coins = Balance("coins");
  OpenTheTopsChest();
  EXPECT_TRUE(anna.CanTap("ChestRedeemPanel/Close"));
  anna.Back();
  anna.WaitUntilGone("ChestRedeemPanel");
  EXPECT_EQ(anna.Screen()["panels"].ToString(), R"(["AYCWMainPanel"])");
  EXPECT_TRUE(anna.CanTap("redeem_prize/OpenChest"));
  EXPECT_FALSE(Climber()["redeemed"].AsBool());
  OpenTheTopsChest();
  anna.Tap("Stage");
  anna.Step(3);
  EXPECT_TRUE(Climber()["redeemed"].AsBool());
  EXPECT_EQ(Balance("coins"), coins + 1500);
}

/// A climb whose first win also opens the next room of the chooser.
class ClimbOpensATable : public ClimbMatches {
 public:
  ClimbOpensATable() {
    server.WriteTable("Table_2", {R"({"material": "Table_2",
        "unlockAction": {"parameter": "wins2.Table_1", "threshold": 1}})"});
  }
};

// The table is celebrated as the match's table closes, over the climb's panel that it was left
// for; back closes the celebration there, and the player stays on the climb.
TEST_F(ClimbOpensATable, TheTableItsWinOpensIsCelebratedOverTheClimbAndBackClosesIt) {
  Begin();
  anna.Do(Format("deal {0}", kWon));
  anna.Tap("play_now/Play");
  ASSERT_TRUE(anna.Do("hand")["won"].AsBool());
  anna.Tap("Choices/Leave");
  anna.WaitFor("UnlockTablePopup/Show");
  EXPECT_EQ(anna.Screen()["panels"].ToString(), R"(["AYCWMainPanel"])");
  anna.Back();
  anna.WaitUntilGone("UnlockTablePopup");
  EXPECT_EQ(anna.Screen()["panels"].ToString(), R"(["AYCWMainPanel"])");
  // The next leaves the climb, and home does not celebrate the table again.
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("UnlockTablePopup"));
}

// The ticketed events are dormant: the server offers none, and the tables start at a tap.
TEST(SpecialEvents, WithNoTicketedEventATableStartsAtATap) {
  Player anna;
  anna.StartAtHome();
  anna.Do("choose Table_1");
  anna.WaitFor("GameTablePanel");
}

/// The climb's panel again, from wherever a kill's start left the game, past the popups over it,
/// once its marker rests.
void OnToTheClimb(Player& anna) {
  for (int tries = 0; tries < 40; ++tries) {
    if (anna.CanTap("AYCWMainPanel/play_now/Play") || anna.CanTap("redeem_prize/OpenChest")) break;
    if (anna.CanTap("SystemDialog/Decline")) {
      anna.Tap("SystemDialog/Decline");
    } else if (anna.CanTap("Choices/Leave")) {
      anna.Tap("Choices/Leave");
    } else if (anna.CanTap("AYCWJoinPopUp/PlayNow")) {
      anna.Tap("AYCWJoinPopUp/PlayNow");
    } else if (anna.CanTap("New Home/allYouCanWin")) {
      anna.Tap("allYouCanWin");
    } else if (anna.CanTap("Close")) {
      anna.Tap("Close");
    }
    anna.Step(1);
  }
  anna.Step(6);
}

// The climb's four matches won from its panel and the chest at its top opened, the game, the
// server or both killed around each match's end and around the chest's redeem: each win moves the
// climb one step, the insurance held reads what the server holds, and the top pays once.
TEST_F(ShortClimb, AClimbWonAroundKillsHoldsItsInsuranceAsTheServerDoesAndPaysItsTopOnce) {
  std::mt19937 random(kills::Seed());
  kills::ExpectTheNetworkToFail(anna);
  Begin();
  const char* held[] = {"", "", "", "500", "1,500"};
  for (int step = 1; step <= 4; ++step) {
    const kills::Instant instant = kills::DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    const std::string what = kills::Told(step - 1, "the climb's win", instant, victim);
    anna.WaitFor("AYCWMainPanel/play_now/Play");
    anna.Do(Format("deal {0}", kWon));
    anna.Tap("play_now/Play");
    kills::Arrange(anna, instant, "EndMatch");
    // The hand's end waits for the match's end while that is held or its answer lost.
    anna.Try("hand");
    kills::WaitToKill(anna, instant, random);
    kills::KillAndStart(server, anna, victim);
    OnToTheClimb(anna);
    EXPECT_EQ(Climber()["currentStep"].AsInt(), step) << what;
    if (step >= 3) {
      EXPECT_EQ(anna.Text("Held/Prizes/Coins/Tile/Amount"), held[step]) << what;
    }
  }
  ASSERT_TRUE(anna.SeesWithin("redeem_prize/OpenChest", 15));
  const int64_t coins = Balance("coins"), tokens = Balance("tokens");
  const kills::Instant instant = kills::DrawInstant(random);
  const int victim = static_cast<int>(random() % 3);
  const std::string what = kills::Told(4, "the climb's top", instant, victim);
  OpenTheTopsChest();
  kills::TapAroundAKill(server, anna, "Stage", "RedeemReward", instant, victim, random);
  // Redeemed once, or not yet and then by the redeem made again.
  anna.Do(R"(call RedeemReward {"reward":"AYCWReward","data":{}})");
  EXPECT_TRUE(Climber()["redeemed"].AsBool()) << what;
  EXPECT_EQ(Balance("coins"), coins + 1500) << what;
  EXPECT_EQ(Balance("tokens"), tokens + 5) << what;
  const Json again = Json::Parse(
      anna.Do(R"(call RedeemReward {"reward":"AYCWReward","data":{}})")["answer"].AsString());
  EXPECT_EQ(again["Redeemed"], false) << what;
  EXPECT_EQ(Balance("coins"), coins + 1500) << what;
}

}  // namespace
}  // namespace tresk
