#include <random>

#include "platform/base/files.h"
#include "support/journey/player.h"

namespace tresk {
namespace {

using testing::HasSubstr;

constexpr char kHome[] = "New Home";
/// A player who gives up a search is logged so.
constexpr char kCancelledSearch[] = "Unknown error during matchmaking TaskCancelledError";
/// What a player taps to get out, before trying the back key.
constexpr const char* kWaysOut[] = {"ConfirmLeave", "Buttons/Leave", "Choices/Leave", "Close"};

bool IsAtHome(Player& player) {
  const Json panels = player.Do("screen")["panels"];
  return panels.Count() > 0 && panels[panels.Count() - 1].AsString() == kHome;
}

/// As someone lost would: the buttons that lead out, each a few times, and the back key.
void ComeHome(Player& player) {
  std::map<std::string, int> tapped;
  for (int tries = 0; tries < 40; ++tries) {
    if (IsAtHome(player)) {
      player.Step(2);
      if (IsAtHome(player)) return;
    }
    const Json tappable = player.Do("screen")["tappable"];
    const auto reachable = [&](const std::string& way) {
      for (const Json& entry : tappable.Items()) {
        if (entry["path"].AsString().ends_with("/" + way)) return true;
      }
      return false;
    };
    const auto way = std::ranges::find_if(kWaysOut, [&](const char* candidate) {
      return tapped[candidate] < 4 && reachable(candidate);
    });
    if (way != std::end(kWaysOut)) {
      ++tapped[*way];
      player.Try(std::string("tap ") + *way);
    } else {
      player.Back();
    }
    player.Step(1);
  }
  FAIL() << "Home was never reached: " << player.Do("screen").ToString();
}

TEST(RoughPlay, RandomTapsBreakNothingAndHomeIsAlwaysReachedAgain) {
  Player anna({.seed = 11});
  anna.Expect(kCancelledSearch);
  anna.StartAtHome();
  for (int round = 0; round < 3; ++round) {
    anna.Do("monkey 250");
    ComeHome(anna);
  }
}

TEST(RoughPlay, SoDoFailingAndStallingCalls) {
  Player anna({.seed = 23});
  anna.Expect(kCancelledSearch);
  anna.StartAtHome();
  // What the network's failures log; a fault of the game's own would show otherwise.
  for (const char* text : {"while calling Api", "ConnectionError:", "Cannot connect"}) {
    anna.Expect(text);
  }
  for (const char* fault : {"fail * 3", "stall * 2", "lose * 2", "offline"}) {
    anna.Do(fault);
    anna.Do("monkey 150");
    anna.Do("heal");
    anna.Do("online");
    ComeHome(anna);
  }
}

TEST(RoughPlay, TheTrainingCannotBeLeftWhileItsTableIsOnItsWay) {
  Player anna;
  anna.StartAtHome();
  anna.Do("stall StartMatch 1");
  anna.Tap("Training");
  anna.Tap("TwoPlayers/Start");
  anna.Step(1);
  anna.Back();
  anna.Step(1);
  EXPECT_FALSE(anna.Sees(kHome));
  anna.Do("heal");
  anna.WaitFor("GameTablePanel");
  anna.Do("move");
}

TEST(RoughPlay, AGameKilledAtAnyInstantStartsAgainWithItsCoinsAndSettings) {
  Player anna;
  anna.StartAtHome();
  anna.Tap("Settings");
  anna.Tap("Tabs/Rules");
  anna.Tap("Level/Next");
  anna.Back();
  anna.Step(2);
  const std::string coins = anna.Text("Coins");

  std::mt19937 random(5);
  for (int kill = 0; kill < 8; ++kill) {
    anna.Kill();
    anna.Start();
    // From the splash to the home screen, and on into a training match.
    anna.Step(std::uniform_real_distribution(0.0, 4.0)(random));
    if (kill % 2 == 1 && anna.CanTap("Training")) {
      anna.Tap("Training");
      anna.Tap("TwoPlayers/Start");
      anna.Step(std::uniform_real_distribution(0.0, 3.0)(random));
    }
  }
  anna.Kill();
  anna.StartAtHome();
  EXPECT_EQ(anna.Text("Coins"), coins);
  anna.Tap("Settings");
  anna.Tap("Tabs/Rules");
  EXPECT_THAT(anna.Text("Variants/Level"), HasSubstr("Hard"));
}

TEST(RoughPlay, AProfileThatCannotBeWrittenIsSaidSo) {
  for (const auto& [language, title] :
       {std::pair{"en", "Tresk cannot save"}, {"it", "Tresk non può salvare"}}) {
    Player anna({.language = language});
    WriteFile(anna.ProfileFolder(), "a file where the folder should be");
    anna.Start();
    anna.WaitFor("ProfileProblemPopup");
    EXPECT_EQ(anna.Text("ProfileProblemPopup/Title"), title);
    EXPECT_THAT(anna.Text("ProfileProblemPopup/Message"), HasSubstr(anna.ProfileFolder()));
    EXPECT_FALSE(anna.Sees("Terms")) << "nothing else asks anything";
    EXPECT_TRUE(anna.Do("tap ProfileProblemPopup/Confirm")["quit"].AsBool());
  }
}

}  // namespace
}  // namespace tresk
