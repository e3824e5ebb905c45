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

  /// Where the player is when the end of the match that reaches the third level is answered.
  enum class Answer { AtTheChooser, AtHome, UnderTheNewTable };

  /// Wins the match that reaches the third level while its end's answer is held, and leaves the
  /// table from its menu for the chooser, from which the player goes home: once the answer has
  /// come there, where the bar has no badge for the experience to fly to, or before it comes,
  /// once home's invitation has opened, or once the table that the win opened is presented there.
  void ReachTheThirdLevelOnTheWayHome(Answer answer) {
    anna.Do(Format("deal {0}", kWonDeal));
    anna.Do("late EndMatch");
    anna.Do("choose Table_1");
    ASSERT_NO_FATAL_FAILURE(PlayUntilTheHandIsOver(anna));
    anna.Step(2);
    anna.Tap("Strip/Menu");
    anna.Tap("Main/Buttons/Leave");
    if (anna.SeesWithin("ConfirmLeave", 1)) anna.Tap("ConfirmLeave");
    anna.WaitFor("ChooseTablePanel");
    if (answer == Answer::AtTheChooser) {
      anna.Do("heal EndMatch");
      HomeFromTheChooser(anna);
    } else if (answer == Answer::UnderTheNewTable) {
      // The win's count has come with its push, and opened the next table.
      anna.Tap("Back");
      anna.WaitFor("UnlockTablePopup");
      anna.Do("heal EndMatch");
    } else {
      anna.Tap("Back");
      anna.WaitFor("PickaxeCallToActionPopup");
      anna.Do("heal EndMatch");
    }
  }

  /// What home shows for `seconds`, looked at each tenth: the level-up (L), the dig's invitation
  /// (P) or another `popup` (`mark`), both (B) or neither (.), each change once. A picture of
  /// each, half a second in.
  std::string WatchHome(double seconds, const std::string& pictures,
                        const std::string& popup = "PickaxeCallToActionPopup", char mark = 'P') {
    std::string seen;
    int tenths = 0;
    for (double waited = 0; waited < seconds; waited += 0.1) {
      const bool star = anna.Sees("NewLevel");
      const bool shown = anna.Sees(popup);
      const char now = star && shown ? 'B' : star ? 'L' : shown ? mark : '.';
      tenths = !seen.empty() && seen.back() == now ? tenths + 1 : 0;
      if (tenths == 0) seen += now;
      if (tenths == 5 && now != '.') anna.Shot(Format("{0}-{1}.png", pictures, now));
      anna.Step(0.1);
    }
    return seen;
  }

  /// Closes the invitation and watches home for six seconds more.
  std::string CloseTheInvitation(const std::string& pictures) {
    anna.Tap("PickaxeCallToActionPopup/Close");
    anna.WaitUntilGone("PickaxeCallToActionPopup");
    return WatchHome(6, pictures + "_closed");
  }

  std::string Pictures(const std::string& name) const {
    return Format("/tmp/tresk/build/{0}_{1}_{2}", name, GetParam().size, GetParam().language);
  }

  ServerProcess server{ServerProcess::Time::Stepped, true};
  Player anna{{.language = GetParam().language,
               .size = GetParam().size,
               .server = server.Address(),
               .firstRun = true,
               .pickaxePopup = true,
               .quickBots = true}};
};

// A new level whose experience is still on its way to home's badge as home opens, as one reached
// as the player left the table, is celebrated first, and home's popups follow it: never both at
// once.
TEST_P(LevelUpAtHome, HomesPopupsWaitForTheLevelThatComesWithIt) {
  ASSERT_NO_FATAL_FAILURE(ReachTheSecondLevel());
  ASSERT_NO_FATAL_FAILURE(ReachTheThirdLevelOnTheWayHome(Answer::AtTheChooser));
  const std::string seen = WatchHome(10, Pictures("level_up_home"));
  EXPECT_EQ(seen + CloseTheInvitation(Pictures("level_up_home")), ".L.P.") << "celebrated once";
}

// A level whose experience comes once home's popup has opened is celebrated after it has closed.
TEST_P(LevelUpAtHome, ALevelReachedUnderHomesPopupIsCelebratedOnceItHasClosed) {
  ASSERT_NO_FATAL_FAILURE(ReachTheSecondLevel());
  ASSERT_NO_FATAL_FAILURE(ReachTheThirdLevelOnTheWayHome(Answer::AtHome));
  const std::string seen = WatchHome(6, Pictures("level_up_late"));
  // Nor does the new table that the level opened follow the player home from the table's exit.
  EXPECT_FALSE(anna.Sees("UnlockTablePopup"));
  EXPECT_EQ(seen + CloseTheInvitation(Pictures("level_up_late")), "P.L.");
}

// The match that reaches a level opens a table too, whose celebration, "New table!", stands over
// home outside the navigator: a level whose experience comes while it stands is celebrated once it
// has closed, never under it.
TEST_P(LevelUpAtHome, ALevelReachedUnderTheNewTableIsCelebratedOnceItHasClosed) {
  ASSERT_NO_FATAL_FAILURE(ReachTheSecondLevel());
  anna.Do("pickaxe-popup off");
  ASSERT_NO_FATAL_FAILURE(ReachTheThirdLevelOnTheWayHome(Answer::UnderTheNewTable));
  const std::string seen = WatchHome(6, Pictures("level_up_table"), "UnlockTablePopup", 'T');
  anna.Tap("UnlockTablePopup/Close");
  anna.WaitUntilGone("UnlockTablePopup");
  EXPECT_EQ(seen + WatchHome(6, Pictures("level_up_table_closed"), "UnlockTablePopup", 'T'),
            "T.L.");
}

INSTANTIATE_TEST_SUITE_P(Sizes, LevelUpAtHome,
                         testing::Values(Window{"450x800", "it"}, Window{"1080x2400", "en"}),
                         [](const auto& info) {
                           return std::string(info.param.language) + "_" +
                                  (info.param.size[0] == '4' ? "450x800" : "1080x2400");
                         });

}  // namespace
}  // namespace tresk
