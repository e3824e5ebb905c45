#include "journeys/club_journeys.h"
#include "support/journey/online.h"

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

}  // namespace
}  // namespace tresk
