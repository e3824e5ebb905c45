#include <gtest/gtest.h>

#include "support/journey/player.h"

namespace tresk {
namespace {

constexpr char kHome[] = "New Home";
constexpr char kRules[] = "LeaguesInfoPanel";
constexpr char kReload[] = "ReloadOverlay/Card/Reload";

// The rules' Back leads out, also while they wait for a group that does not come.
TEST(Leagues, TheRulesAreLeftByBackEvenWhileTheyReload) {
  Player anna;
  anna.StartAtHome();
  anna.Do("stall League_GetLeaderboard");
  anna.Tap("LeagueButton");
  anna.Step(5);
  anna.Tap(kReload);
  anna.Step(1);
  anna.Back();
  anna.WaitFor(kHome);

  anna.Do("heal");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees(kRules));
  anna.Tap("LeagueButton");
  anna.WaitFor(kRules);
  EXPECT_FALSE(anna.Sees(kReload));
  anna.Back();
  anna.WaitFor(kHome);
}

}  // namespace
}  // namespace tresk
