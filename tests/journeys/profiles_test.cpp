#include "platform/base/format.h"
#include "support/journey/player.h"

namespace tresk {
namespace {

// A match against bots, as the device reports one: it starts, and ends in a win.
void PlayOneMatch(Player& player, int number) {
  const std::string request = Format(
      R"({{"matchConfigKey": "TableT_2", "matchId": "journey-{0}", "matchResult": {{"result": 1,)"
      R"( "handsPlayed": 2, "teamId": 0, "matchScore": [11, 4], "treske": 1}}}})",
      number);
  player.Do("call StartMatch " + request);
  player.Do("call EndMatch " + request);
}

void OpenOwnProfile(Player& player) {
  player.Tap("PlayerBadge/Place/Content");
  player.WaitFor("NewProfile");
  player.Step(1);
}

TEST(Profiles, TheOwnProfileShowsTheRecordAndATrophyThatLastsARestart) {
  Player anna;
  anna.StartAtHome();
  OpenOwnProfile(anna);
  EXPECT_EQ(anna.Text("WinsTotal/Value"), "0");
  EXPECT_TRUE(anna.Sees("NoTrophies"));
  EXPECT_FALSE(anna.Sees("Trophies/Grid/Trophy"));
  anna.Drag("Content", 0, 900);
  anna.Step(1);
  anna.Tap("CopyCode");
  EXPECT_EQ(anna.Text("Toast"), "Code copied");
  const std::string code = anna.Do("clipboard")["text"].AsString();
  anna.Back();
  anna.WaitUntilGone("NewProfile");

  for (int match = 0; match < 10; ++match) PlayOneMatch(anna, match);
  anna.Step(1);
  OpenOwnProfile(anna);
  EXPECT_FALSE(anna.Sees("NoTrophies"));
  EXPECT_EQ(anna.Text("Trophies/Grid/Trophy/Description"), "Loyalty: 10 matches played");
  anna.Shot("/tmp/journey_own_profile.png");

  anna.Kill();
  anna.StartAtHome();
  OpenOwnProfile(anna);
  EXPECT_EQ(anna.Text("Trophies/Grid/Trophy/Description"), "Loyalty: 10 matches played");
  anna.Drag("Content", 0, 900);
  anna.Step(1);
  anna.Tap("CopyCode");
  EXPECT_EQ(anna.Do("clipboard")["text"].AsString(), code);
}

}  // namespace
}  // namespace tresk
