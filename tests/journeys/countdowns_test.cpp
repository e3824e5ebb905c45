#include <functional>
#include <ostream>
#include <string>

#include "journeys/club_journeys.h"
#include "platform/base/json.h"
#include "platform/base/text.h"
#include "platform/base/time_span.h"
#include "support/journey/online.h"
#include "support/journey/player.h"

namespace tresk {
namespace {

/// A screen left open over the end of a countdown that it shows.
struct Countdown {
  const char* name;
  /// A minute or so before the end.
  const char* clock;
  /// From home to the screen.
  std::function<void(Player&)> open;
  /// The countdown's text, read before its end and, while it still shows, after it.
  const char* countdown;
  /// What the screen does at the end.
  std::function<void(Player&)> atTheEnd;
};

void PrintTo(const Countdown& countdown, std::ostream* out) { *out << countdown.name; }

std::function<void(Player&)> Open(const std::string& panel) {
  return [panel](Player& player) {
    player.Do("open " + panel);
    player.WaitFor(panel);
  };
}

void StayHome(Player& player) {
  // The climb's invitation opens over home in its days.
  if (player.SeesWithin("AYCWJoinPopUp/Close", 2)) player.Tap("AYCWJoinPopUp/Close");
  player.WaitUntilGone("AYCWJoinPopUp");
}

bool ShowsText(Player& player, const std::string& text) {
  const Json screen = player.Screen();
  for (const Json& shown : screen["texts"].Items()) {
    if (Contains(shown["text"].AsString(), text)) return true;
  }
  return false;
}

std::string ShotOf(const Countdown& countdown) {
  return std::string("/tmp/tresk/build/countdown_") + countdown.name + ".png";
}

// The week of 14 January 2030: the season, the climb, the dig and the league end as it does, the
// tournament on its Sunday evening.
const Countdown kCountdowns[] = {
    {"SeasonPass", "2030-01-20T23:59:00Z", Open("SeasonPassPanel"), "Ends/Countdown/Time",
     [](Player& player) {
       // The next season, drawn on the panel that stood on the last one's end.
       EXPECT_EQ(player.Text("Header/Over/Title"), "Season of the King of Cups");
       EXPECT_EQ(player.Text("Ends/Countdown/Time"), "27 d 23 h");
     }},
    {"ClimbsStart", "2030-01-17T23:59:00Z", Open("AYCWMainPanel"), "event_not_started/Countdown",
     [](Player& player) { EXPECT_TRUE(player.CanTap("Play")); }},
    {"Climb", "2030-01-20T23:59:00Z", Open("AYCWMainPanel"), nullptr,
     [](Player& player) {
       EXPECT_TRUE(ShowsText(player, "This climb is over"));
       EXPECT_FALSE(player.CanTap("Play"));
     }},
    {"Dig", "2030-01-20T23:59:00Z", Open("PickaxeMainPanel"), "EventEnd",
     [](Player& player) {
       player.WaitFor("New Home");
       EXPECT_FALSE(player.Sees("PickaxeMainPanel"));
     }},
    {"Tournament", "2030-01-20T19:59:00Z",
     [](Player& player) {
       Open("TournamentPanel")(player);
       player.WaitFor("Footer/Play");
       EXPECT_TRUE(player.CanTap("Footer/Play"));
     },
     nullptr, [](Player& player) { EXPECT_FALSE(player.CanTap("Footer/Play")); }},
    {"ClimbsButtonAtItsPlaysEnd", "2030-01-20T23:59:00Z", StayHome, "allYouCanWin/Countdown",
     [](Player& player) {
       EXPECT_TRUE(Contains(player.Text("allYouCanWin"), "Ended")) << player.Text("allYouCanWin");
     }},
    {"ClimbsButtonAtItsShowingsEnd", "2030-01-21T11:59:00Z", StayHome, nullptr,
     [](Player& player) { EXPECT_FALSE(player.Sees("allYouCanWin")); }},
    {"SuperTable", "2030-01-20T23:59:00Z", Open("SuperMissionPanel"),
     "SuperMissionPanel/Table/Expiration/Time",
     [](Player& player) {
       // The run is last week's until the game next opens, as home's button is gone.
       player.WaitFor("New Home");
       EXPECT_FALSE(player.Sees("SuperMissionPanel"));
     }},
    {"DigsButton", "2030-01-20T23:59:00Z", StayHome, "pickaxe/Countdown",
     [](Player& player) { EXPECT_FALSE(player.Sees("pickaxe")); }},
};

/// From the countdown's date at home to its end, with its screen open.
void RunToTheEnd(Player& anna, const Countdown& countdown) {
  countdown.open(anna);
  anna.Step(2);
  if (countdown.countdown) {
    const std::string before = anna.Text(countdown.countdown);
    EXPECT_FALSE(Contains(before, "-")) << before;
  }
  anna.Skip(TimeSpan::FromMinutes(2));
  anna.Step(3);
  anna.Shot(ShotOf(countdown));
  if (countdown.countdown && anna.Sees(countdown.countdown)) {
    const std::string after = anna.Text(countdown.countdown);
    EXPECT_FALSE(Contains(after, "-")) << after;
  }
  countdown.atTheEnd(anna);
}

class Countdowns : public testing::TestWithParam<Countdown> {};

// Each countdown reaches zero, never below, and the screen then does what its end calls for.
TEST_P(Countdowns, ReachItsEndAndTheScreenMovesOn) {
  Player anna;
  anna.Start();
  anna.Do(std::string("clock ") + GetParam().clock);
  anna.StartAtHome();
  RunToTheEnd(anna, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Screens, Countdowns, testing::ValuesIn(kCountdowns),
                         [](const auto& info) { return std::string(info.param.name); });

/// The week of 7 January 2030, whose first pirate war is played from Monday noon to Wednesday noon
/// and shown until Thursday noon, when the second begins.
const Countdown kClubCountdowns[] = {
    {"PirateWarsPlay", "2030-01-09T11:58:00Z", Open("TeamWarPanel"), "Cannon/Fuse",
     [](Player& player) {
       player.WaitFor("TeamWarEndWarOverlay");
       EXPECT_EQ(player.Text("States/NoBattle/Card/Timer/Label"), "Visible for:");
     }},
    {"PirateWarsShowing", "2030-01-10T11:58:00Z",
     [](Player& player) {
       Open("TeamWarPanel")(player);
       player.WaitFor("States/NoBattle/Card/Timer/Countdown");
       if (player.SeesWithin("TeamWarEndWarOverlay", 2)) {
         player.Back();
         player.WaitUntilGone("TeamWarEndWarOverlay");
       }
     },
     "States/NoBattle/Card/Timer/Countdown",
     [](Player& player) {
       // The next war, which began as the last one's showing ended, looks for its rival.
       player.WaitFor("TeamWarMatchmakingOverlay");
       EXPECT_FALSE(ShowsText(player, "The war is over"));
     }},
    // Between the week's last war, shown until Sunday noon, and the next week's first.
    {"PirateWarsBetween", "2030-01-14T11:58:00Z",
     [](Player& player) {
       player.Expect("[TeamWarPanelFiller] NO WINDOW");
       Open("TeamWarPanel")(player);
       player.WaitFor("States/NoContext/Message");
     },
     nullptr,
     [](Player& player) {
       // The war that the calendar opened meanwhile looks for its rival.
       player.WaitFor("TeamWarMatchmakingOverlay");
       EXPECT_FALSE(player.Sees("States/NoContext/Message"));
     }},
    {"PirateWarsLadderRestart", "2030-01-09T11:58:00Z",
     [](Player& player) {
       Open("TeamWarPanel")(player);
       Open("TeamWarAwarenessPopup")(player);
     },
     "TeamWarAwarenessPopup/Screen/Card/Timer",
     [](Player& player) {
       // Its restart would be paid for a ladder that can no longer be played.
       player.WaitUntilGone("TeamWarAwarenessPopup");
     }},
    {"SiegesLadderRestart", "2030-01-13T19:58:00Z",
     [](Player& player) {
       Open("MedievalWarPanel")(player);
       // The dragon's word on a first visit.
       if (player.SeesWithin("MedievalWarDragonAttackInfoScroll/Ok", 3)) {
         player.Tap("MedievalWarDragonAttackInfoScroll/Ok");
         player.WaitUntilGone("MedievalWarDragonAttackInfoScroll");
       }
       Open("MedievalWarAwarenessPopup")(player);
     },
     "MedievalWarAwarenessPopup/Screen/Card/Timer",
     [](Player& player) { player.WaitUntilGone("MedievalWarAwarenessPopup"); }},
    // The fat race of Friday 11 January, whose rocket missions change every eight hours.
    {"FatRacesMission", "2030-01-11T07:58:00Z", Open("FatRacePanel"), "Mission/Active/Timer/Time",
     [](Player& player) {
       // The mission that began as the last one ended, with its eight hours.
       EXPECT_TRUE(Contains(player.Text("Mission/Active/Timer/Time"), "07 h"))
           << player.Text("Mission/Active/Timer/Time");
       EXPECT_TRUE(player.CanTap("Mission/MissionButton"));
     }},
    {"FatRacesMissionPopup", "2030-01-11T07:58:00Z",
     [](Player& player) {
       Open("FatRacePanel")(player);
       // Its button asks for the race drawn.
       player.Step(2);
       player.Tap("Mission/MissionButton");
       player.WaitFor("FatRaceMissionPopup");
     },
     "FatRaceMissionPopup/Screen/Card/Timer",
     [](Player& player) {
       // The popup left open offers the mission that followed, not the one over.
       EXPECT_TRUE(Contains(player.Text("FatRaceMissionPopup/Screen/Card/Timer"), "07 h"))
           << player.Text("FatRaceMissionPopup/Screen/Card/Timer");
     }},
};

/// Anna founds a club that Bruno joins, on a server whose wars are open from the first level.
class ClubCountdowns : public testing::TestWithParam<Countdown> {
 public:
  ClubCountdowns() : online(2, PlayerOptions{.quickBots = true}) {
    club_journeys::StartWith(online, 130);
    online.server.UnlockAt("specialEvents_teamwar", 1);
    online.server.UnlockAt("specialEvents_medievalWar", 1);
    online.server.UnlockAt("specialEvents_fatRace", 1);
    online.server.Start();
  }

  Online online;
  Player& anna = online[0];
  Player& bruno = online[1];
};

TEST_P(ClubCountdowns, ReachItsEndAndTheScreenMovesOn) {
  online.StartAtHome();
  club_journeys::FoundAndJoin(anna, bruno);
  bruno.Kill();
  // The events of the next open-app are those of the countdown's day.
  anna.Do(std::string("clock ") + GetParam().clock);
  anna.Kill();
  anna.StartAtHome();
  RunToTheEnd(anna, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Screens, ClubCountdowns, testing::ValuesIn(kClubCountdowns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tresk
