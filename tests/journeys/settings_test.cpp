/*
 * Plays the game through a scripted Player to check that choices made in the settings take effect
 * and outlive a restart. A test typically opens a panel from home, taps, steps the game on so the
 * screen can follow, then reads texts or asks what can be seen or tapped. Quit followed by
 * StartAtHome on the same Player is the restart, so what is read afterwards has to come from what
 * was stored. The last tests turn to failure and layout: a refused post, a disk that won't write,
 * and a small phone's screen.
 */
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "support/journey/player.h"
#include "support/journey/server_process.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

using testing::HasSubstr;

// Starts at home itself, so after Quit this call is also the restart.
void OpenFromHome(Player& player, const std::string& button) {
  player.StartAtHome();
  player.Tap(button);
  player.Step(1);
}

TEST(Settings, ADownloadedDeckAndTheBotLevelSurviveARestart) {
  Player anna;
  OpenFromHome(anna, "Settings");
  anna.Tap("Tabs/Cards");
  anna.Step(1);
  anna.Tap("Decks/Next");
  anna.Tap("Download");
  // The download must have ended before Quit, or the restart would not be testing a finished one.
  anna.WaitUntilGone("Download");
  anna.Tap("Tabs/Rules");
  anna.Tap("Level/Next");
  anna.Step(1);
  anna.Quit();

  OpenFromHome(anna, "Settings");
  anna.Tap("Tabs/Cards");
  anna.Step(1);
  EXPECT_EQ(anna.Text("DeckName"), "Cards: Night");
  EXPECT_FALSE(anna.Sees("Download"));
  anna.Tap("Tabs/Rules");
  EXPECT_THAT(anna.Text("Variants/Level"), HasSubstr("Hard"));
}

TEST(Settings, TheDeckArrowsGreyOutAtTheEnds) {
  Player anna;
  OpenFromHome(anna, "Settings");
  anna.Tap("Tabs/Cards");
  anna.Step(1);
  // Asks the game afresh at each call, since a tap on one arrow can change the state of both.
  const auto tappable = [&](const char* arrow) {
    return anna.Do(Format("check {0}", arrow))["tappable"].AsBool();
  };
  EXPECT_FALSE(tappable("Decks/Previous"));
  int turns = 0;
  // The cap of 10 ends the loop should the arrow never grey out, and the check below then fails.
  // With three decks, two taps reach the end and turns is 2; with a single deck it stays 0 and
  // fails the other check.
  for (; tappable("Decks/Next") && turns < 10; ++turns) {
    anna.Tap("Decks/Next");
    anna.Step(1);
  }
  EXPECT_GE(turns, 1);
  EXPECT_LT(turns, 10) << "the last deck";
  EXPECT_TRUE(tappable("Decks/Previous"));
}

TEST(Settings, TheSoundSwitchesTakeEffectAndSurviveARestart) {
  // Asking also empties the game's list, so this returns the clips heard since the previous call.
  const auto heard = [](Player& player) {
    List<std::string> clips;
    const Json answer = player.Do("sounds");
    for (const Json& clip : answer["sounds"].Items()) clips.Add(clip.AsString());
    return clips;
  };
  Player anna;
  OpenFromHome(anna, "Settings");
  anna.Tap("Effects");
  anna.Step(1);
  // Thrown away: it clears what was heard before the effects were switched off.
  heard(anna);
  anna.Tap("Tabs/Cards");
  anna.Tap("Tabs/General");
  anna.Tap("Music");
  anna.Step(1);
  EXPECT_EQ(heard(anna), List<std::string>());
  anna.Tap("Music");
  anna.Step(1);
  // Exactly one clip: the music starts again, while the tap that started it stays silent.
  EXPECT_EQ(heard(anna), List<std::string>({"app/sounds/music"}));
  // Leaves both switches off for the restart, where turning to another tab must then be silent
  // too.
  anna.Tap("Music");
  anna.Quit();

  OpenFromHome(anna, "Settings");
  anna.Tap("Tabs/Cards");
  anna.Step(2);
  EXPECT_EQ(heard(anna), List<std::string>());
}

// A game that nobody drives never asks, so what it heard over an evening must not pile up.
TEST(Settings, OnlyTheLatestSoundsHeardAreKeptUntilAsked) {
  Player anna({.quickBots = true});
  anna.StartAtHome();
  anna.PlayMatch("Table_1");  // some hundreds of clips
  EXPECT_EQ(anna.Do("sounds")["sounds"].Count(), 100);
  EXPECT_EQ(anna.Do("sounds")["sounds"].Count(), 0);
}

TEST(Settings, TheFeltChosenAtTheTableIsKept) {
  Player anna;
  anna.StartAtHome();
  anna.Do("choose Table_0");
  anna.WaitFor("GameTablePanel");
  anna.Step(4);
  anna.Tap("Menu");
  anna.WaitFor("GameSettingsPanel");
  EXPECT_EQ(anna.Text("Felts/FeltName"), "Green felt");
  anna.Tap("Felts/Next");
  anna.Step(2);
  EXPECT_EQ(anna.Text("Felts/FeltName"), "Blue felt");
  anna.Quit();

  // The felt was chosen in the table's menu and is read here from the settings panel, so both must
  // share one stored choice.
  anna.StartAtHome();
  anna.Do("open SettingsUIPanel");
  anna.Step(2);
  EXPECT_EQ(anna.Text("FeltName"), "Blue felt");
}

TEST(Settings, TheVariantsAndTheLengthShapeTheNextTrainingMatch) {
  Player anna;
  OpenFromHome(anna, "Settings");
  anna.Tap("Tabs/Rules");
  anna.Tap("Napola");
  anna.Back();
  anna.Step(1);
  OpenFromHome(anna, "Training");
  anna.Tap("Points/Next");
  anna.Quit();

  OpenFromHome(anna, "Training");
  anna.Tap("TwoPlayers/Start");
  anna.WaitFor("GameTablePanel");
  anna.Step(3);
  const std::string table = anna.Text("GameTablePanel");
  EXPECT_THAT(table, HasSubstr("21"));
  EXPECT_THAT(table, HasSubstr("Napola"));
}

TEST(Settings, OnlyAPostThatWentOutCountsAsShared) {
  Player anna;
  OpenFromHome(anna, "Settings");
  anna.Expect("refused");
  anna.Do("sdk social-login succeed");
  // Failure goes first, so a "Shared" left over from a success cannot be mistaken for its result.
  for (const bool succeeds : {false, true}) {
    anna.Do(succeeds ? "sdk social succeed" : "sdk social fail");
    anna.Tap("Share");
    anna.Step(1);
    anna.Tap("Post");
    anna.Step(1);
    EXPECT_FALSE(anna.Sees("Post"));
    EXPECT_EQ(anna.Screen().ToString().find("Shared") != std::string::npos, succeeds);
  }
}

TEST(Settings, ADiskThatRefusesTheSettingsIsToldOnceAndPlayGoesOn) {
  Player anna;
  OpenFromHome(anna, "Settings");
  // A folder in the way of the draft makes every write of the preferences fail, as a full disk.
  const std::string draft = JoinPath(anna.ProfileFolder(), "preferences.json.tmp");
  const auto refuse = [&] {
    CreateDirectories(draft);
    anna.Tap("Effects");
    anna.Step(1);
  };
  anna.Expect("preferences.json");
  refuse();
  EXPECT_THAT(anna.Text("Toast"), HasSubstr("cannot save your progress"));
  anna.Step(10);  // a sentence is held long enough to be read
  // A second refusal in a row stays silent. The write that succeeds once the folder is gone makes
  // the next refusal news again.
  refuse();
  EXPECT_FALSE(anna.Sees("Toast"));
  DeleteDirectory(draft);
  anna.Tap("Effects");
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("Toast"));
  refuse();
  EXPECT_THAT(anna.Text("Toast"), HasSubstr("cannot save your progress"));
  DeleteDirectory(draft);
  anna.Quit();
}

// The developer's button shares the help desk's row, so that on a small phone the whole general
// page stands above the banner, with nothing to scroll.
TEST(Settings, TheGeneralPageKeepsItsButtonsAboveTheBanner) {
  // Declared before the player, so it is destroyed after her and outlives her connection.
  ServerProcess server;
  Player anna({.size = "450x800", .server = server.Address()});
  anna.StartAtHome();
  // The developer's button shows only to a developer.
  MakeDeveloper(server, anna);
  // Top edge plus height: a button at 700 that is 50 high ends at 750.
  const auto bottom = [&](const std::string& name) {
    const Json rect = anna.Where(name);
    return rect[1].AsDouble() + rect[3].AsDouble();
  };
  OpenFromHome(anna, "Settings");
  anna.WaitFor("Developer");
  anna.Step(1);
  anna.Shot("/tmp/settings_general_450x800.png");
  const double banner = anna.Where("AdBanner/Banner")[1].AsDouble();
  for (const char* name : {"Developer", "HelpDesk", "Terms"}) {
    EXPECT_TRUE(anna.CanTap(name)) << name;
    EXPECT_LE(bottom(name), banner) << name << " under the banner";
  }
  anna.Tap("Developer");
  anna.WaitFor("DeveloperPanel");
  anna.Quit();
}

}  // namespace
}  // namespace tresk
