/*
 * Checks the mission views on hand-built nodes with offline data, with no server behind them. The
 * panel tests build a CurrentMissionPanel, call Fill with a player's state, a mission and its
 * index, and read back the names, texts and active flags it leaves. The last test asks a
 * MilestonePrizeController for its progress, which depends on the ladder in MilestonesUtil, the
 * user data and the stored preferences.
 */
#include <gmock/gmock.h>

#include "foundation/preferences/better_prefs.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/text/text.h"
#include "progression/missions/mission_views.h"
#include "support/engine/engine_test.h"
#include "support/game/offline_data.h"

namespace tresk::progression {
namespace {

class MissionViews : public EngineTest {
 protected:
  // `usedMarker` decides whether the panel gets a template for a prize already taken. The other
  // templates are set in both cases.
  Handle<CurrentMissionPanel> Panel(bool usedMarker) {
    return Spawn<CurrentMissionPanel>([usedMarker](CurrentMissionPanel& panel) {
      const Node node = panel.GetNode();
      panel.arrowsContainer = node.AddChild("Arrows");
      panel.extraArrowContainer = node.AddChild("Extra");
      panel.completedTextContainer = node.AddChild("Completed");
      for (auto* label : {&panel.availableMatchesText, &panel.matchesEndedText,
                          &panel.missionCompletionText, &panel.missionTitleText}) {
        *label = node.AddChild("Label").Add<Text>();
      }
      panel.completionSlider = node.AddChild("Bar").Add<Slider>();
      // The templates add nothing of their own, so the names that Row reads are those the panel
      // gives to the nodes it makes.
      const Template empty = [](Node) {};
      panel.arrowPrefab = empty;
      panel.usedArrowPrefab = empty;
      panel.consolationPrizePrefab = empty;
      if (usedMarker) panel.usedConsolationPrizePrefab = empty;
    });
  }
  static std::vector<std::string> Row(const CurrentMissionPanel& panel) {
    std::vector<std::string> names;
    for (const Node& child : panel.arrowsContainer.Children()) names.push_back(child.Name());
    return names;
  }
  static Mission FiveAttempts() {
    Mission mission;
    mission.attempts = 5;
    // The prize belongs to the third attempt, so it stands after three arrows, used or not.
    mission.consolationPrize = {.period = 1, .requiredAttempts = 3};
    mission.objective.threshold = 4;
    return mission;
  }

  OfflineData data;
};

TEST_F(MissionViews, TheAttemptRowPlacesTheConsolationPrizeAtItsAttempt) {
  const Mission mission = FiveAttempts();
  MissionUserData player;
  player.attempts = 2;
  player.objective = 1;
  struct Case {
    int taken;
    bool usedMarker;
    std::vector<std::string> row;
  };
  // With two of five attempts made the row is two used arrows and three open ones. An untaken
  // prize follows the third arrow; a taken one is replaced there by its used marker, or left out
  // when no marker template is set.
  const std::vector<Case> cases = {
      {0, false, {"UsedArrow", "UsedArrow", "Arrow", "ConsolationPrize", "Arrow", "Arrow"}},
      {1, false, {"UsedArrow", "UsedArrow", "Arrow", "Arrow", "Arrow"}},
      {1, true, {"UsedArrow", "UsedArrow", "Arrow", "UsedConsolationPrize", "Arrow", "Arrow"}},
  };
  for (const Case& each : cases) {
    player.lastConsolationPrizeIndex = each.taken;
    const auto panel = Panel(each.usedMarker);
    panel->Fill(player, mission, 0);
    Step();
    EXPECT_EQ(Row(*panel), each.row) << each.taken << each.usedMarker;
    EXPECT_TRUE(panel->availableMatchesText->GetNode().ActiveSelf());
    EXPECT_EQ(panel->missionCompletionText->GetText(), "1/4");
  }
}

TEST_F(MissionViews, ACompletedOrSpentMissionShowsItsTextInsteadOfTheCount) {
  const Mission mission = FiveAttempts();
  MissionUserData player;
  // The objective equals the threshold of 4, so the mission counts as completed even with no
  // attempt recorded.
  player.objective = 4;
  const auto panel = Panel(false);
  panel->Fill(player, mission, 2);
  EXPECT_TRUE(panel->completedTextContainer.ActiveSelf());
  EXPECT_FALSE(panel->arrowsContainer.ActiveSelf());
  EXPECT_FLOAT_EQ(panel->completionSlider->Value(), 1);
  // The index passed to Fill counts from zero and the title from one: 2 gives "Target 3".
  EXPECT_EQ(panel->missionTitleText->GetText(), "Target 3");

  // The same panel is filled again, so Fill must also switch off what the completed state had
  // switched on.
  player.objective = 1;
  player.attempts = 5;
  panel->Fill(player, mission, 2);
  EXPECT_FALSE(panel->completedTextContainer.ActiveSelf());
  EXPECT_TRUE(panel->matchesEndedText->GetNode().ActiveSelf());
  EXPECT_FALSE(panel->availableMatchesText->GetNode().ActiveSelf());
}

TEST_F(MissionViews, ThePrizeViewRemembersTheLastReachedMilestonePerLadderAndPlayer) {
  auto& util = Shared<MilestonesUtil>();
  Milestones ladder;
  for (const int target : {10, 20, 30}) ladder.milestones.Add(Milestone{.target = target});
  util.SetMilestones(ladder);
  data.SetUserdata("milestone", "25");
  const auto view = Spawn<MilestonePrizeController>();
  // Nothing is stored yet, so the answer comes from the progress: 25 has passed 10 and 20, and the
  // last reached index is 1.
  EXPECT_EQ(view->CurrentUserProgress(), 1);
  data.SetUserdata("milestone", "0");
  EXPECT_EQ(view->CurrentUserProgress(), 1) << "stored";
  view->OnMilestoneValueChanged(2);
  EXPECT_EQ(view->CurrentUserProgress(), 2);
  // With the stored value gone the view works from the progress again, now 0, which is below the
  // first target.
  BetterPrefs::DeleteAll();
  EXPECT_EQ(view->CurrentUserProgress(), -1) << "none reached";
}

}  // namespace
}  // namespace tresk::progression
