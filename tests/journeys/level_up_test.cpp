#include <gmock/gmock.h>

#include <string>

#include "journeys/first_run_journeys.h"
#include "platform/base/format.h"
#include "support/journey/first_run.h"
#include "support/journey/player.h"
#include "support/journey/server_process.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

// A Monday on which a dig begins.
constexpr char kDigWeek[] = "clock 2025-03-17T10:00:00.0000000Z";

struct Window {
  const char* size;
  const char* language;
};

/// A newcomer past the first run, at a size, on a server where each won match at "Table_1" is a
/// level: the live events open at the second and the dig at the third, to which home then
/// invites.
class LevelUpAtHome : public testing::TestWithParam<Window> {
 public:
  LevelUpAtHome() {
    server.Kill();
    MeetWeakBots(server);
    BotsAlwaysCome(server);
    for (const std::string lock : {"specialEvents", "specialEventsHome"}) server.UnlockAt(lock, 2);
    server.UnlockAt("specialEvents_pickaxe", 3);
    server.WriteConfig("levels.json", R"({"type": "levels", "serverOnly": true,
                                          "content": {"steps": [50, 50, 5000]}})");
    // The week's ticketed event, which opens at the same level, would take home's popups.
    server.WriteConfig(kTicketedEventsFile, TicketedEventsSchedule(false));
    server.WriteTable("Table_1", {R"({"points": 1})"});
    server.Start();
    anna.Start();
    anna.Do(kDigWeek);
    anna.StartAtHome();
    anna.Do("invitations off");
    first_run_journeys::FollowHomesWelcomeThroughTheChooser(anna);
  }

  /// Wins at "Table_1", celebrates the level there and comes home; then starts the game again,
  /// so that home shows the live events that the level opened.
  void ReachTheSecondLevel() {
    anna.Do(Format("deal {0}", kWonDeal));
    anna.Do("choose Table_1");
    ASSERT_TRUE(PlayTheMatchOut(anna, 20)["won"].AsBool());
    anna.Step(8);
    anna.Tap("Choices/Leave");
    anna.WaitFor("ChooseTablePanel");
    HomeFromTheChooser(anna);
    anna.Kill();
    anna.StartAtHome();
    if (anna.SeesWithin("Decline", 3)) anna.Tap("Decline");  // the permission to notify
    anna.Step(2);
  }

  /// Wins the match that reaches the third level while its end's answer is held, leaves the
  /// table from its menu, and comes home from the chooser as the answer comes: the experience
  /// flies to home's badge.
  void ReachTheThirdLevelOnTheWayHome() {
    anna.Do(Format("deal {0}", kWonDeal));
    anna.Do("late EndMatch");
    anna.Do("choose Table_1");
    ASSERT_NO_FATAL_FAILURE(PlayUntilTheHandIsOver(anna));
    anna.Step(2);
    anna.Tap("Strip/Menu");
    anna.Tap("Main/Buttons/Leave");
    if (anna.SeesWithin("ConfirmLeave", 1)) anna.Tap("ConfirmLeave");
    anna.WaitFor("ChooseTablePanel");
    anna.Do("heal EndMatch");
    anna.Step(0.3);
    anna.Tap("Back");
    anna.WaitFor("New Home");
  }

  /// What home shows for `seconds`, looked at each tenth: the level-up (L), the dig's invitation
  /// (I), both (B) or neither (.), each change once. A picture of each, half a second in.
  std::string WatchHome(double seconds, const std::string& pictures) {
    std::string seen;
    int tenths = 0;
    for (double waited = 0; waited < seconds; waited += 0.1) {
      const bool star = anna.Sees("NewLevel");
      const bool invitation = anna.Sees("PickaxeCallToActionPopup");
      const char now = star && invitation ? 'B' : star ? 'L' : invitation ? 'I' : '.';
      tenths = !seen.empty() && seen.back() == now ? tenths + 1 : 0;
      if (tenths == 0) seen += now;
      if (tenths == 5 && now != '.') anna.Shot(Format("{0}-{1}.png", pictures, now));
      anna.Step(0.1);
    }
    return seen;
  }

  ServerProcess server{ServerProcess::Time::Stepped, true};
  Player anna{{.language = GetParam().language,
               .size = GetParam().size,
               .server = server.Address(),
               .firstRun = true,
               .pickaxePopup = true,
               .quickBots = true}};
};

// A level that the experience reaches only as the player comes home, as when the table was left
// before the match's end was answered, is celebrated first, and home's popups follow it: never
// both at once.
TEST_P(LevelUpAtHome, ALevelCelebratedAtHomeComesBeforeItsPopups) {
  ASSERT_NO_FATAL_FAILURE(ReachTheSecondLevel());
  ASSERT_NO_FATAL_FAILURE(ReachTheThirdLevelOnTheWayHome());
  const std::string seen = WatchHome(
      12, Format("/tmp/tresk/build/level_up_home_{0}_{1}", GetParam().size, GetParam().language));
  EXPECT_EQ(seen, ".L.I");
  anna.Tap("PickaxeCallToActionPopup/Close");
  anna.WaitUntilGone("PickaxeCallToActionPopup");
  EXPECT_FALSE(anna.SeesWithin("NewLevel", 4)) << "celebrated once";
}

INSTANTIATE_TEST_SUITE_P(Sizes, LevelUpAtHome,
                         testing::Values(Window{"450x800", "it"}, Window{"1080x2400", "en"}),
                         [](const auto& info) {
                           return std::string(info.param.language) + "_" +
                                  (info.param.size[0] == '4' ? "450x800" : "1080x2400");
                         });

}  // namespace
}  // namespace tresk
