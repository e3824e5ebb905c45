#include <gmock/gmock.h>

#include "app/bundles/asset_bundle_manager.h"
#include "competitions/install.h"
#include "competitions/leagues/leagues_manager.h"
#include "data/services/i_asset_bundle_manager.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/preferences/better_prefs.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/text/text.h"
#include "progression/missions/milestones_slider.h"
#include "progression/missions/milestones_util.h"
#include "support/game/signed_in_test.h"
#include "ui/animation/state_handler.h"

namespace tresk::progression {
namespace {

void InstallBundles(AppBuilder& app) {
  app.AddService<app::AssetBundleManager, data::IAssetBundleManager>(
      ServiceLocator::Provide<data::IAssetBundleManager>);
}

/// A ladder of leagues whose looks need no bundle, so that the leagues manager is ready.
constexpr char kLeagueConfig[] = R"({
  "type": "league", "name": "default", "tags": ["startup"],
  "content": {
    "guaranteeCurrency": "leagueGuarantee", "promotionCurrency": "leaguePromotion",
    "guaranteePurchasing": "league_guarantee", "promotionPurchasing": "league_promotion",
    "leagues": [
    {"league": 0, "category": "bronze", "rank": 0, "nameKey": "Leagues_League0Name",
     "baseUI": "league_base_0", "fullUI": "league_full_0", "table": "Table_0", "visible": true},
    {"league": 1, "category": "bronze", "rank": 1, "nameKey": "Leagues_League1Name",
     "baseUI": "league_base_1", "fullUI": "league_full_1", "table": "Table_1", "visible": true}]}})";

class MilestoneSliderTest : public SignedInTest {
 protected:
  MilestoneSliderTest() { server.WriteConfig("league.json", kLeagueConfig); }
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn({InstallBundles, competitions::Install});
    ASSERT_TRUE(StepUntil([] { return Shared<competitions::LeaguesManager>().IsReady(); }, 60));
    Milestones ladder;
    for (const int target : {10, 20, 30}) ladder.milestones.Add(Milestone{.target = target});
    Shared<MilestonesUtil>().SetMilestones(ladder);
  }
  void Progress(int value) { data::CurrentUser()->milestone = value; }

  Handle<MilestonesSlider> Build() {
    const auto slider = Instantiate<MilestonesSlider>(
        [](Node node) {
          node.SetSize({600, 100});
          auto& slider = node.Add<MilestonesSlider>();
          const Node line = node.AddChild("Line");
          line.SetSize({600, 40});
          auto& layout = line.Add<MilestonesLayout>();
          layout.animationTime = 0.2F;
          slider.milestonesLayout = layout;
          for (int i = 0; i < 3; ++i) {
            const Node element = line.AddChild("Milestone");
            auto& states = element.Add<ui::StateHandler>();
            states.AddState("Completed", element.AddChild("Completed"));
            states.AddState("NotCompleted", element.AddChild("NotCompleted"));
            auto& milestone = element.Add<MilestoneElement>();
            milestone.stateHandler = states;
            milestone.milestoneText.Add(element.AddChild("Target").Add<Text>());
            layout.milestones.Add(milestone);
            slider.milestonePrizes.Add(node.AddChild("Prizes").Add<MilestonePrizes>());
          }
          slider.mainSlider = node.AddChild("Bar").Add<Slider>();
          slider.fakeSlider = node.AddChild("Covered").Add<Slider>();
          slider.progressNumber = node.AddChild("Progress").Add<Text>();
        },
        {}, "Slider");
    slider->OnMilestoneCompleted.Subscribe(this, [this](int i) { completed.push_back(i); });
    return slider;
  }
  static std::string State(const MilestonesSlider& slider, int i) {
    return slider.milestonesLayout->milestones[i]->stateHandler->CurrentState();
  }
  static bool Shown(const MilestonesSlider& slider, int i) {
    return slider.milestonePrizes[i]->GetNode().ActiveSelf();
  }

  std::vector<int> completed;
};

TEST_P(MilestoneSliderTest, AFirstVisitAnimatesNothingAndSelectsTheNextMilestone) {
  Progress(15);
  const auto slider = Build();
  slider->Refresh();
  StepSeconds(3);
  ASSERT_TRUE(slider->Populated());
  EXPECT_EQ(slider->LastSeenProgress(), 15);
  EXPECT_EQ(State(*slider, 0), "Completed");
  EXPECT_EQ(State(*slider, 1), "NotCompleted");
  EXPECT_TRUE(Shown(*slider, 1));
  EXPECT_FALSE(Shown(*slider, 0));
  EXPECT_TRUE(completed.empty());
  EXPECT_EQ(slider->progressNumber->GetText(), "15");
}

TEST_P(MilestoneSliderTest, ProgressFillsMilestoneByMilestoneAndIsRememberedAtTheEnd) {
  Progress(5);
  {
    const auto first = Build();
    first->Refresh();
    StepSeconds(2);
    first->GetNode().DestroyNow();
  }
  Progress(25);
  const auto slider = Build();
  slider->Refresh();
  StepSeconds(1);
  EXPECT_EQ(slider->LastSeenProgress(), 5) << "written only at the end";
  StepSeconds(12);
  EXPECT_EQ(completed, (std::vector{0, 1}));
  EXPECT_EQ(State(*slider, 1), "Completed");
  EXPECT_EQ(State(*slider, 2), "NotCompleted");
  EXPECT_TRUE(Shown(*slider, 2));
  EXPECT_EQ(slider->progressNumber->GetText(), "25");
  EXPECT_NEAR(slider->mainSlider->Value(), 0.5F, 1e-4);
  EXPECT_EQ(slider->LastSeenProgress(), 25);

  Progress(45);
  const auto again = Build();
  again->Refresh();
  StepSeconds(12);
  EXPECT_EQ(completed, (std::vector{0, 1, 2}));
  EXPECT_EQ(again->LastSeenProgress(), 30) << "clamped to the last target";
}

INSTANTIATE_TEST_SUITE_P(Direct, MilestoneSliderTest, testing::Values(TransportKind::Direct));

}  // namespace
}  // namespace tresk::progression
