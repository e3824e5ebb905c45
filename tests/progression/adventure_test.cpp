/*
 * Takes the adventure from its schedule to its screens: the controller, the progress cache, the
 * path, the chest, the prize and the mission panel. The fixture answers the server's calls from
 * its own fields, so a test sets those first, drives a component and then reads what its nodes
 * show. Most views are bare nodes with their parts wired by hand, and the tests destroy them at
 * the end. The schedule has to be in the config before the controller is first asked about it,
 * because a run that began without one stays off.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "app/services/novrise_tresk_config.h"
#include "data/tables/table_config.h"
#include "foundation/async/promise_timer.h"
#include "foundation/async/promise_timer_mono.h"
#include "foundation/services/service_locator.h"
#include "platform/base/clock.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"
#include "progression/adventure/adventure_controller.h"
#include "progression/adventure/adventure_map.h"
#include "progression/adventure/adventure_panels.h"
#include "progression/missions/mission_views.h"
#include "store/prizes/prizes_install.h"
#include "support/game/navigation_test.h"
#include "ui/kit/theme.h"

namespace tresk::progression {
namespace {

/// The adventure over stand-in answers of the server, which count their calls.
class Adventure : public NavigationTest {
 protected:
  // Prizes are installed before Start, and the derived fixture adds its timer before calling this
  // for the same reason: the app starts with its bindings in place. The config and the server's
  // answers follow, still ahead of the test's first use of the controller.
  void SetUp() override {
    store::InstallPrizes(app);
    Start();
    auto& config = Node::Create("Config").Add<app::Novrise_TreskConfig>();
    ServiceLocator::Provide<app::Novrise_TreskConfig>(config);
    config_ = config;
    auto& server = AdventureServer();
    // The answers read the fixture's fields when they are called, so a test can change progress or
    // redeems between two calls.
    server.getMilestoneProgress = {kNoOwner, [this](std::string) {
                                     ++progressCalls;
                                     return Promise<MilestoneUserData>::Fulfilled(progress);
                                   }};
    // A refusal is a fulfilled promise whose Redeemed is false, not a rejected one, so the caller
    // has to look at the flag.
    server.redeemMilestone = {kNoOwner, [this](std::string, int) {
                                cloud::RewardRedeemResponse<MilestoneUserData> answer;
                                answer.Redeemed = redeems;
                                return Promise<decltype(answer)>::Fulfilled(answer);
                              }};
  }
  // Steps the app until the promise leaves Pending, with 30 as the limit. Running out of time
  // fails the test here; a rejection only returns false, which lets a caller accept either
  // outcome.
  template <class T>
  bool Settles(const Promise<T>& promise) {
    EXPECT_TRUE(StepUntil([&] { return promise.State() != PromiseState::Pending; }, 30));
    return promise.State() == PromiseState::Fulfilled;
  }
  // Replaces the milestones section with one adventure on Table_1. The doubled braces come out of
  // Format as single ones, and the asset bundle is one that cannot be loaded.
  void Schedule(const char* start, const char* end) {
    config_->milestones.elements = Json::Parse(Format(
        R"({{"milestonesId": "adv", "tableId": "Table_1", "assetUrl": "no_such_bundle",
             "active": {{"start": "{0}", "end": "{1}"}}}})",
        start, end));
  }
  static Ref<data::TableConfig> Table(const char* id) {
    auto table = MakeRef<data::TableConfig>();
    table->id = id;
    return table;
  }
  // Three locks, one for each entry of keyIndex. Under a parent the chest is destroyed with it;
  // without one the test has to destroy it.
  static Handle<AdventureChestElement> Chest(Node parent = {}) {
    const Node node = parent ? parent.AddChild("Chest") : Node::Create("Chest");
    auto& chest = node.Add<AdventureChestElement>();
    for (int i = 0; i < 3; ++i) chest.locks.Add(node.AddChild("Lock"));
    chest.chain = node.AddChild("Chain");
    chest.openButton = node.AddChild("Open");
    return chest;
  }

  Handle<app::Novrise_TreskConfig> config_;
  MilestoneUserData progress;
  // Counts the requests that reached the server, which tells an answer from the cache from a fresh
  // one.
  int progressCalls = 0;
  bool redeems = true;
};

TEST_F(Adventure, OffItIsReadyAtOnceAndLeavesTheChooserAlone) {
  auto& controller = Shared<AdventureController>();
  // Nothing is scheduled yet, and being off must still fulfil the promise, or whoever waits for
  // the adventure would wait for good.
  EXPECT_TRUE(Settles(controller.SetReady()));
  EXPECT_TRUE(controller.IsReady);
  EXPECT_FALSE(controller.tableId);
  match::TableList tables;
  controller.AddTables(tables, 0, data::PlayMode::Multiplayer, 2, false);
  EXPECT_TRUE(tables.IsEmpty());
  // -1 says that there is no table to centre on, although the adventure's usual table is in the
  // list.
  EXPECT_EQ(controller.GetCenteredTableId({Table("Table_1")}), -1);
  EXPECT_FALSE(controller.HandleTableClick(Table("Table_1"), nullptr))
      << "the tap is not swallowed";
  // Milestones counted from zero that carry a key. A key is owned once its milestone is passed: at
  // milestone 4, 0 and 3 are behind the player, which makes two keys.
  EXPECT_EQ(AdventureController::keyIndex(), (List<int>{0, 3, 7}));
  // A section read later in the run, whose window holds now, leaves it off until the next run.
  Schedule("2025-01-01T00:00:00Z", "2100-01-31T00:00:00Z");
  EXPECT_FALSE(controller.IsEnabled());
}

TEST_F(Adventure, ItsWindowHoldsBothEndsAndABundleThatFailsLeavesItOff) {
  // Set before the controller is first used, as a section that comes later in the run is not taken
  // up.
  Schedule("2025-01-01T00:00:00Z", "2025-01-31T00:00:00Z");
  auto& controller = Shared<AdventureController>();
  for (const char* now : {"2025-01-01T00:00:00Z", "2025-01-31T00:00:00Z"}) {
    Clock::SetUtcTicks(DateTime::Parse(now, DateStyle::RoundtripKind).Ticks());
    EXPECT_TRUE(controller.IsEnabled()) << now;
  }
  // One second after the end, which itself still counted as inside.
  Clock::SetUtcTicks(DateTime::Parse("2025-01-31T00:00:01Z", DateStyle::RoundtripKind).Ticks());
  EXPECT_FALSE(controller.IsEnabled());

  // In the window, but its screens cannot be loaded: off for the run, and ready.
  Clock::SetUtcTicks(DateTime::Parse("2025-01-10T00:00:00Z", DateStyle::RoundtripKind).Ticks());
  // The result is left unchecked on purpose: what matters is that the promise settles and the
  // controller ends up ready but without a table.
  Settles(controller.SetReady());
  EXPECT_TRUE(TakeError("No asset bundles"));
  EXPECT_TRUE(controller.IsReady);
  EXPECT_FALSE(controller.tableId);
  // Table_1 is the scheduled table and Table_2 is not; with the adventure off, neither tap is
  // taken.
  EXPECT_FALSE(controller.HandleTableClick(Table("Table_1"), nullptr));
  EXPECT_FALSE(controller.HandleTableClick(Table("Table_2"), nullptr));
}

TEST_F(Adventure, TheProgressIsAskedOnceUntilTheCacheIsEmptied) {
  auto& cache = Shared<AdventureDataCache>();
  int updates = 0;
  cache.OnCacheUpdated.Subscribe(kNoOwner, [&updates] { ++updates; });
  progress.nextMilestone = 2;
  EXPECT_TRUE(Settles(cache.GetMilestoneProgress("adv")));
  // The state is read without a step in between, so a promise that needed even one frame would
  // fail here.
  const auto again = cache.GetMilestoneProgress("adv");
  EXPECT_EQ(again.State(), PromiseState::Fulfilled) << "from the cache, at once";
  EXPECT_EQ(progressCalls, 1);
  cache.InvalidateCache();
  // One update in all, over the first request, the cached read and the emptying.
  EXPECT_EQ(updates, 1);
  Settles(cache.GetMilestoneProgress("adv"));
  EXPECT_EQ(progressCalls, 2);
}

TEST_F(Adventure, ThePathTakesOnlyStretchesThatItHas) {
  const Node map = Node::Create("Map");
  auto& path = map.Add<AdventurePathManager>();
  path.portraitPathPositionPlaceholders = map.AddChild("Points");
  // Five stops, 100 apart, from 0 to 400, with indexes that match their positions.
  for (int i = 0; i < 5; ++i) {
    path.portraitPathPositionPlaceholders.AddChild("Point").SetPosition({0, 100.0F * i, 0});
    path.portraitPathIndexes.Add(i);
  }
  path.toMove = map.AddChild("Avatar");
  // Beyond the last stop the index is kept as given, while the avatar is held at stop 4, at height
  // 400.
  path.PlaceTo(9);
  EXPECT_EQ(path.CurrentIndex(), 9);
  EXPECT_FLOAT_EQ(path.toMove.Position().y, 400) << "placed at the last stop";
  EXPECT_EQ(path.MoveToNext().State(), PromiseState::Rejected);
  // A stretch has to lead forward: 2 to 0 goes back, and 4 to 4 and 2 to 2 go nowhere.
  EXPECT_EQ(path.MoveToElement(2, 0).State(), PromiseState::Rejected);
  EXPECT_EQ(path.MoveToElement(4, 4).State(), PromiseState::Rejected);
  EXPECT_EQ(path.MoveTo(2, 2, 400).State(), PromiseState::Rejected);
  // Brings the index back from 9, so that the walk starts from a stop that exists.
  path.PlaceTo(0);
  const auto walk = path.MoveToElement(0, 1);
  EXPECT_TRUE(Settles(walk));
  EXPECT_FLOAT_EQ(path.toMove.Position().y, 100);
  EXPECT_EQ(path.CurrentIndex(), 0) << "a walk between two stops leaves the index";
  map.DestroyNow();
}

TEST_F(Adventure, TheChestKeepsALockForEachKeyNotWonAndCheckpointsCountFromOne) {
  const auto chest = Chest();
  struct Case {
    int milestone, keys;
    bool chain;
  };
  // The keys follow from keyIndex: 0 is not yet passed at milestone 0, and all three are at 8. The
  // chain stays until the third key.
  for (const Case& c : List<Case>{{0, 0, true}, {1, 1, true}, {4, 2, true}, {8, 3, false}}) {
    chest->Init(c.milestone);
    EXPECT_EQ(chest->keysOwned, c.keys) << c.milestone;
    EXPECT_EQ(chest->LocksHidden(), c.keys);
    EXPECT_EQ(chest->chain.ActiveSelf(), c.chain);
  }
  // At milestone 4 two locks are gone already, so lock 2, counted from zero, is the last one.
  chest->Init(4);
  EXPECT_TRUE(Settles(chest->Unlock(2)));
  EXPECT_FALSE(chest->locks[2].ActiveSelf());
  EXPECT_FALSE(chest->chain.ActiveSelf()) << "the chain goes with the last lock";

  const Node node = Node::Create("Checkpoint");
  auto& checkpoint = node.Add<AdventureCheckpointElement>();
  checkpoint.completed = node.AddChild("Completed");
  checkpoint.current = node.AddChild("Current");
  checkpoint.toComplete = node.AddChild("ToComplete");
  checkpoint.checkpointNumbers.Add(node.AddChild("Number").Add<Text>());
  // Both calls get 2, which makes this checkpoint the current one; its label adds one and reads 3.
  checkpoint.Set(2);
  checkpoint.Init(2);
  EXPECT_EQ(checkpoint.checkpointNumbers[0]->GetText(), "3");
  EXPECT_TRUE(checkpoint.current.ActiveSelf());
  EXPECT_FALSE(checkpoint.completed.ActiveSelf());
  EXPECT_FALSE(checkpoint.toComplete.ActiveSelf());
  chest->GetNode().DestroyNow();
  node.DestroyNow();
}

TEST_F(Adventure, APrizeThatTheServerRefusesIsNotWonAndCanBeOpenedAgain) {
  const Node node = Node::Create("Prize");
  auto& prize = node.Add<AdventurePrizeElement>();
  prize.openButton = node.AddChild("Open");
  int won = 0, failed = 0;
  prize.redeemed.Subscribe(kNoOwner, [&won] { ++won; });
  prize.failed.Subscribe(kNoOwner, [&failed] { ++failed; });
  // The fixture's answer ignores the milestone it is asked for, so the prize needs no other data
  // to be opened.
  redeems = false;
  prize.OpenPrize();
  Step();
  EXPECT_EQ(won, 0);
  EXPECT_EQ(failed, 1);
  // The button has to be there after a refusal, as it is the player's way to try again.
  EXPECT_TRUE(prize.openButton.ActiveSelf());
  redeems = true;
  prize.OpenPrize();
  Step();
  EXPECT_EQ(won, 1);
  EXPECT_FALSE(prize.openButton.ActiveSelf());
  node.DestroyNow();
}

TEST_F(Adventure, TheMissionPanelOffersTheTableWhileAttemptsAreLeft) {
  const Node node = Node::Create("Choose");
  auto& panel = node.Add<BaseAdventureChoosePanel>();
  panel.chooseTableButton = node.AddChild("Table");
  panel.retryButtonsContainer = node.AddChild("Retry");
  panel.retryButton2 = node.AddChild("Retry2");
  panel.objectivesScore = node.AddChild("Objectives").Add<Text>();
  panel.keysScore = node.AddChild("Keys").Add<Text>();
  panel.chest = Chest(node);
  panel.nMilestones = 8;
  // Counted from zero: the analytics name adds one and ends in 4, the score shows 3 of 8 passed,
  // and only the key of milestone 0 is owned.
  panel.currentMilestone = 3;
  panel.currentMission.attempts = 3;
  panel.currentMission.minAttemptsToRetry = 1;
  panel.currentMission.objective.threshold = 5;
  struct Case {
    int used, objective;
    bool extra, table, retry2;
  };
  // Three attempts are allowed. With all three used the table is offered only by an extra attempt.
  // The last two rows differ just in the objective: at one point an attempt, 1 with two attempts
  // left comes to 3 and misses the 5 needed, while 4 can still get there, so the second retry
  // button is hidden.
  for (const Case& c : List<Case>{{3, 0, false, false, false},
                                  {3, 0, true, true, true},
                                  {1, 1, false, true, true},
                                  {1, 4, false, true, false}}) {
    MissionUserData mission;
    mission.attempts = c.used;
    mission.objective = c.objective;
    mission.extraAttempt = c.extra;
    panel.FillMissionPanel(mission);
    // A failure traced as 14 is the row with 1 used and an objective of 4; 30 stands for both of
    // the first two rows.
    SCOPED_TRACE(c.used * 10 + c.objective);
    EXPECT_EQ(panel.chooseTableButton.ActiveSelf(), c.table);
    EXPECT_EQ(panel.retryButtonsContainer.ActiveSelf(), !c.table);
    EXPECT_EQ(panel.retryButton2.ActiveSelf(), c.retry2);
  }
  EXPECT_EQ(panel.objectivesScore->GetText(), "3/8");
  EXPECT_EQ(panel.keysScore->GetText(), "1/3");
  EXPECT_EQ(panel.AnalyticsEventID(), "milestone__4");
  node.DestroyNow();
}

// The mission's hearts stand out from its paper, a match left apart from a match played.
TEST_F(Adventure, TheMissionsHeartsShowOnItsPaper) {
  const Node node = Node::Create("Choose");
  BuildAdventureChoosePanel(node);
  Mission mission;
  mission.attempts = 3;
  mission.objective.threshold = 1;
  MissionUserData played;
  played.attempts = 1;
  // Hidden children are searched too, so the panel is found whether or not it was built active.
  const auto panel = node.GetInChildren<CurrentMissionPanel>(Inactive::Include);
  // One attempt of three is used, so the first heart is the used one and the second is still to
  // play.
  panel->Fill(played, mission, 0);
  // The contrast of two colours, from 1 (none) to 21 (black on white).
  const auto contrast = [](Color a, Color b) {
    const auto luminance = [](Color c) {
      const auto linear = [](float v) {
        // Undoes the gamma of an sRGB channel between 0 and 1, with a straight line near black.
        return v <= 0.04045F ? v / 12.92F : std::pow((v + 0.055F) / 1.055F, 2.4F);
      };
      return 0.2126F * linear(c.r) + 0.7152F * linear(c.g) + 0.0722F * linear(c.b);
    };
    const float la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Black on
    // white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05F) / (std::min(la, lb) + 0.05F);
  };
  const Node row = panel->arrowsContainer;
  ASSERT_EQ(row.ChildCount(), 3);
  const Color used = row.Child(0).Find("Used").Get<Image>()->color;
  const Color left = row.Child(1).Find("Arrow").Get<Image>()->color;
  EXPECT_GE(contrast(used, kit::color::kCream), 3) << used.ToHexRgb();
  EXPECT_GE(contrast(left, kit::color::kCream), 3) << left.ToHexRgb();
  EXPECT_NE(used, left);
  node.DestroyNow();
}

/// The same with the game's timer, for the screens that wait on it.
class AdventureTimed : public Adventure {
 protected:
  void SetUp() override {
    app.AddBindings(
        [](Container& container) { container.BindSingle<IPromiseTimer, PromiseTimer>(); });
    ServiceLocator::ProvideBound<IPromiseTimer>();
    app.AddService<PromiseTimerMono>();
    Adventure::SetUp();
  }
};

// A mission panel closed before the player's progress came ends there, quietly.
TEST_F(AdventureTimed, AMissionPanelClosedWhileItLoadsEndsQuietly) {
  PromiseResolutionSource<MilestoneUserData> answer;
  // The answer stays pending until the test fulfils it, which lets the panel be destroyed in
  // between.
  AdventureServer().getMilestoneProgress = {kNoOwner,
                                            [answer](std::string) { return answer.Promise(); }};
  // Marked ready by hand, since this test never runs SetReady.
  Shared<AdventureController>().IsReady = true;
  const Node node = Node::Create("Choose");
  auto& panel = node.Add<BaseAdventureChoosePanel>();
  panel.spinner = node.AddChild("Spinner");
  panel.OnEnter().Forget();
  Step(2);
  node.DestroyNow();
  // Fulfilled only now, with the panel gone: whatever still waits on the answer must not touch it.
  answer.Fulfill(progress);
  Step(2);
  // The message is evaluated only when the check fails, so the first entry is not read from an
  // empty list.
  EXPECT_TRUE(Logged(LogSeverity::Error).IsEmpty()) << Logged(LogSeverity::Error)[0];
}

}  // namespace
}  // namespace tresk::progression
