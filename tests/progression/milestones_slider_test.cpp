/*
 * Drives a MilestonesSlider over a signed-in server whose two ladder RPCs answer from the
 * fixture's own fields. SetUp signs in and puts a ladder of 10, 20 and 30 into the shared
 * MilestonesUtil, so a test starts from a known ladder unless it replaces it. A test then writes
 * progress on the server, builds a slider by hand or takes the one on the events screen, calls
 * Refresh and steps time. What it checks is the state of the milestone elements, the prizes shown,
 * the number, and the completions gathered in `completed`.
 */
#include <gmock/gmock.h>

#include "app/bundles/asset_bundle_manager.h"
#include "app/services/novrise_tresk_config.h"
#include "competitions/install.h"
#include "competitions/leagues/leagues_manager.h"
#include "data/services/i_asset_bundle_manager.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "events/ticketed/special_events_controller.h"
#include "events/ticketed/special_events_screens.h"
#include "foundation/preferences/better_prefs.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/text/text.h"
#include "progression/missions/milestones_slider.h"
#include "progression/missions/milestones_util.h"
#include "progression/missions/missions_install.h"
#include "progression/missions/special_events_prizes_ui.h"
#include "server/core/server_builder.h"
#include "server/players/player.h"
#include "store/prizes/prizes_install.h"
#include "support/engine/canvas_test.h"
#include "support/game/signed_in_test.h"
#include "support/journey/first_run.h"
#include "ui/animation/state_handler.h"

namespace tresk::progression {
namespace {

// Registers the concrete bundle manager under its interface, so code that asks the ServiceLocator
// for the interface finds one.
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
  MilestoneSliderTest() {
    // The configs are written in the constructor because SetUp starts the server session, and they
    // have to be in place by then.
    server.WriteConfig("league.json", kLeagueConfig);
    // The cases climb a ladder of their own, which the server does not serve: it serves none.
    server.WriteConfig(kTicketedEventsFile, TicketedEventsSchedule(false));
    server.WriteConfig(kAdventureFile, AdventureSchedule(false));
    // The handlers capture the fixture and read its fields when called, so a test can change the
    // served ladder after sign-in and the next call answers with it.
    server.install = [this](server::ServerBuilder& builder) {
      builder.ReplaceRpc("Milestones_GetConfig", [this](server::Call&, const Json&) {
        return Json::Object(
            {{"milestones", Json::Object({{"version", 1}, {"elements", servedSection}})}});
      });
      builder.ReplaceRpc("Milestones_Query", [this](server::Call&, const Json&) {
        return Json::Object({{"milestones", servedLadder}});
      });
    };
  }
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn(
        {[](AppBuilder& app) { ServiceLocator::AddService<app::Novrise_TreskConfig>(app); },
         InstallBundles, competitions::Install, store::InstallPrizes, InstallMissions});
    // A failed wait ends SetUp here, and googletest then skips the test body, so no case runs
    // against leagues that are not ready.
    ASSERT_TRUE(StepUntil([] { return Shared<competitions::LeaguesManager>().IsReady(); }, 60));
    Milestones ladder;
    // Prizes grow with the target: 500, 1000 and 1500 coins. The doubled braces are Format's
    // escape for literal ones, so the first text reads {"type":"Coins","value":500}.
    for (const int target : {10, 20, 30}) {
      ladder.milestones.Add(Milestone{
          .target = target,
          .prizes = {Json::Parse(Format(R"({{"type":"Coins","value":{0}}})", target * 50))}});
    }
    // The total is worked out from the finished list, so it has to follow the loop and come before
    // the ladder is handed over.
    ladder.totalPrizes = MilestonesUtil::AggregatePrizes(ladder.milestones);
    Shared<MilestonesUtil>().SetMilestones(ladder);
  }
  // Stores the progress on the server's player as text. The tests call it before Refresh, which is
  // what makes a slider take the new value up.
  void Progress(int value) {
    Arrange([value](server::Player& me) { me.SetData("milestone", std::to_string(value)); });
  }

  // Wires by hand the smallest tree the slider needs: a line of three elements, one prize view for
  // each, two bars and the number. The order of the two lists matters, since State and Shown look
  // up element i and prize i by the same index as the ladder's milestones.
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
            // These two state names are what State returns and the tests compare with, so a
            // renamed state breaks the assertions.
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
    // Completions from any slider built here land in one list, so a test that builds several sees
    // them added up.
    slider->OnMilestoneCompleted.Subscribe(this, [this](int i) { completed.push_back(i); });
    return slider;
  }
  /// Builds the special events' screen on `canvas`, which becomes a canvas, and shows it: its
  /// panel.
  static Node ShowTheEventsScreenOn(const Node& canvas) {
    canvas.Add<Canvas>();
    const Node panel = canvas.AddChild("Event").Stretch();
    events::BuildSpecialEventsUI(panel);
    // Raises the animator's flag that shows the screen; the slider and the prize sheet are then
    // searched for under the returned panel.
    panel.Get<Animator>()->SetBool("Visible", true);
    return panel;
  }
  static std::string State(const MilestonesSlider& slider, int i) {
    return slider.milestonesLayout->milestones[i]->stateHandler->CurrentState();
  }
  static bool Shown(const MilestonesSlider& slider, int i) {
    return slider.milestonePrizes[i]->GetNode().ActiveSelf();
  }

  // Indices of completed milestones in the order reported. It is not emptied between the sliders
  // of one test.
  std::vector<int> completed;
  /// What the server serves when the slider asks: by default no ladder.
  Json servedSection = Json::Object({});
  // The rungs given to Milestones_Query. A test that wants a new ladder fills this and gives
  // servedSection a new id.
  Json servedLadder = Json::Array();
};

// Progress 15 lies past the first target, 10, and short of the second, 20. With no earlier
// progress remembered there is nothing to animate from: milestone 0 stands completed without being
// reported, and the prize of milestone 1 is selected.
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
    // This first slider exists only to leave 5 behind as the last seen progress; it is destroyed
    // before the next one is built.
    const auto first = Build();
    first->Refresh();
    StepSeconds(2);
    first->GetNode().DestroyNow();
  }
  Progress(25);
  const auto slider = Build();
  slider->Refresh();
  StepSeconds(1);
  // Read in the middle of the animation: a slider closed at this point would still have 5 as its
  // start on the next visit.
  EXPECT_EQ(slider->LastSeenProgress(), 5) << "written only at the end";
  StepSeconds(12);
  // Going from 5 to 25 passes the targets 10 and 20, hence milestones 0 and 1 in that order.
  EXPECT_EQ(completed, (std::vector{0, 1}));
  EXPECT_EQ(State(*slider, 1), "Completed");
  EXPECT_EQ(State(*slider, 2), "NotCompleted");
  EXPECT_TRUE(Shown(*slider, 2));
  EXPECT_EQ(slider->progressNumber->GetText(), "25");
  // The bar measures the way between the last target and the next: (25 - 20) / (30 - 20) = 0.5.
  EXPECT_NEAR(slider->mainSlider->Value(), 0.5F, 1e-4);
  EXPECT_EQ(slider->LastSeenProgress(), 25);

  Progress(45);
  const auto again = Build();
  again->Refresh();
  StepSeconds(12);
  // The third slider starts from the remembered 25 and passes only 30, so it adds just the 2; the
  // 0 and 1 are still there from the slider before.
  EXPECT_EQ(completed, (std::vector{0, 1, 2}));
  EXPECT_EQ(again->LastSeenProgress(), 30) << "clamped to the last target";
}

// The screen lives on while the round turns and the server serves a longer ladder: the slider
// fills every milestone of it, from its start.
TEST_P(MilestoneSliderTest, ALadderServedLaterFillsTheSliderAgainWithAllItsMilestones) {
  // The opening ladder is the default one without its last rung, so a progress of 20 completes it
  // and the third element has nothing to show.
  Milestones first;
  first.milestones = Shared<MilestonesUtil>().GetMilestones()->milestones;
  first.milestones.RemoveLast();
  Shared<MilestonesUtil>().SetMilestones(first);
  Progress(20);
  const auto slider = Build();
  const auto third = slider->milestonesLayout->milestones[2];
  slider->Refresh();
  StepSeconds(3);
  EXPECT_FALSE(third->GetNode().ActiveSelf()) << "a ladder of two";
  EXPECT_EQ(slider->progressNumber->GetText(), "20");

  // The test doesn't call SetMilestones again: the new id and rungs have to come in through the
  // server when the slider refreshes.
  servedSection = Json::Object({{"milestonesId", "next_round"}});
  // The targets differ from those of the first ladder, so the text "25" on the third element can
  // only come from the new one.
  for (const int target : {5, 15, 25}) {
    servedLadder.Add(Json::Parse(Format(R"({{"target":{0},"prizes":[]}})", target)));
  }
  // Progress goes back to 0 before the refresh. Left at 20, it would already be past the new first
  // target of 5 and milestone 0 would show as completed.
  Progress(0);
  slider->Refresh();
  StepSeconds(3);
  EXPECT_EQ(Shared<MilestonesUtil>().MilestonesId(), "next_round");
  EXPECT_TRUE(third->GetNode().ActiveSelf());
  EXPECT_EQ(third->milestoneText[0]->GetText(), "25");
  EXPECT_EQ(State(*slider, 0), "NotCompleted") << "the new ladder from its start";
  EXPECT_EQ(slider->progressNumber->GetText(), "0");
}

TEST_P(MilestoneSliderTest, OnTheEventsScreenTheOverrideItemCountsTheEventsMatchesInstead) {
  const Node canvas = Node::Create("Canvas");
  const Node panel = ShowTheEventsScreenOn(canvas);
  // Inactive nodes are included because parts of the screen can be switched off at this moment,
  // the closed prize sheet among them.
  const auto slider = panel.GetInChildren<MilestonesSlider>(Inactive::Include);
  const auto sheet = panel.GetInChildren<SpecialEventsPrizesUI>(Inactive::Include);
  ASSERT_TRUE(slider && sheet) << "the section hangs on the screen";
  ASSERT_EQ(slider->specialEventsUI, panel.Get<events::SpecialEventsUI>());
  Progress(15);
  slider->Refresh();
  StepSeconds(2);
  EXPECT_EQ(slider->progressNumber->GetText(), "15");
  EXPECT_TRUE(Shown(*slider, 1));
  Shot("milestones_slider");
  sheet->Open();
  StepSeconds(1);
  EXPECT_TRUE(sheet->summaryElements[0].ActiveSelf());
  EXPECT_FALSE(sheet->summaryElements[1].ActiveSelf()) << "one milestone reached, one prize";
  // With no such product to buy, the call must return without leaving the spinner on.
  sheet->PurchaseMilestones();
  EXPECT_FALSE(sheet->spinner.ActiveSelf()) << "a store without the product buys nothing";
  Shot("milestones_prizes");
  sheet->Close();
  StepSeconds(1);

  // From here on the player holds the item named by overrideVgood, and the slider counts the
  // event's matches in place of the ladder's progress. The item, the event and the selection are
  // all set before Refresh. With 4 matches played of 10 the number reads 4 and the bar 0.4,
  // although the stored progress is still 15, and the milestone elements are hidden.
  slider->overrideVgood = "milestonesOverride";
  Arrange([](server::Player& me) { me.AddItem("milestonesOverride"); });
  auto current = MakeRef<cloud::SpecialEvent>();
  current->maxMatches = 10;
  current->userData.Emplace().played = 4;
  Shared<events::SpecialEventsController>().CurrentEvent = current;
  slider->SelectMilestone(1);
  slider->Refresh();
  StepSeconds(2);
  EXPECT_EQ(slider->progressNumber->GetText(), "4");
  EXPECT_NEAR(slider->mainSlider->Value(), 0.4F, 1e-4);
  EXPECT_FALSE(slider->milestonesLayout->milestones[0]->GetNode().ActiveSelf());
  // An index of -1 stands for no milestone; it must leave prize 1 as it was selected before the
  // refresh.
  slider->SelectMilestone(-1);
  EXPECT_TRUE(Shown(*slider, 1)) << "no milestone to select leaves the selection";
}

TEST_P(MilestoneSliderTest, ALadderThatCannotBeHadLeavesNoSpinnerOnTheEventsScreen) {
  // Empties the ladder that SetUp provided. The server's default answer is empty too, so the
  // refresh has nowhere to get one from.
  Shared<MilestonesUtil>().SetMilestones({});
  const Node canvas = Node::Create("Canvas");
  const Node panel = ShowTheEventsScreenOn(canvas);
  const auto slider = panel.GetInChildren<MilestonesSlider>(Inactive::Include);
  ASSERT_TRUE(slider && slider->section);
  EXPECT_TRUE(slider->spinner.ActiveSelf()) << "while the ladder loads";
  slider->Refresh();
  StepSeconds(2);
  EXPECT_THAT(Logged(LogSeverity::Warning),
              testing::Contains(testing::HasSubstr("No ladder of milestones is served now")));
  EXPECT_FALSE(slider->Populated());
  EXPECT_FALSE(slider->spinner.ActiveSelf());
  // On failure the whole section goes, not only its spinner, so the screen keeps no empty bar.
  EXPECT_FALSE(slider->section.ActiveSelf());
}

// TEST_P cases run only for the values listed here, so with the one transport each runs once.
INSTANTIATE_TEST_SUITE_P(Direct, MilestoneSliderTest, testing::Values(TransportKind::Direct));

}  // namespace
}  // namespace tresk::progression
