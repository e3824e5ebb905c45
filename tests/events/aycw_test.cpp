/*
 * Covers a climbing event from its records to its panels: choosing configuration rows, deriving a
 * context from a status, building the stalk of leaves, filling the prize chest and the rules, and
 * counting coins into the insurance display. Most of the view tests share one path, in which a
 * JSON status goes through the controller's CreateContext and the context is handed to a view's
 * Fill, whose nodes are then checked. The climb's length comes from the configuration and its
 * checkpoints from the status, so a test can change one without the other. The controller is a
 * shared object, so what a test sets on it lives outside the fixture. Only the coin flights need a
 * signed-in game.
 */
#include "app/bundles/asset_bundle_manager.h"
#include "cloud/records/special_event.h"
#include "data/services/i_asset_bundle_manager.h"
#include "events/aycw/aycw_controller.h"
#include "events/aycw/aycw_panel.h"
#include "events/aycw/aycw_popups.h"
#include "events/aycw/aycw_stalk.h"
#include "foundation/services/service_locator.h"
#include "navigation/install.h"
#include "platform/base/archive.h"
#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "store/install.h"
#include "store/prizes/chest/prize_chest.h"
#include "store/prizes/currency_prize.h"
#include "store/prizes/extended_prize_filler.h"
#include "support/engine/engine_test.h"
#include "support/game/offline_data.h"
#include "support/game/signed_in_test.h"
#include "ui/install.h"
#include "ui/time/scheduler.h"

namespace tresk::events {
namespace {

AYCWConfig Config(std::string_view json) { return FromJson<AYCWConfig>(json); }

TEST(AYCWRecords, ChooseTheTableAndTheContinueByTheirRows) {
  const auto config = Config(
      R"({"tableIds": [{"league": 2, "tableId": "T2"}, {"league": -1, "tableId": "A"},
                       {"league": 2, "tableId": "T2b"}, {"league": -1, "tableId": "B"}],
          "costToContinue": [{"checkpoint": 0, "purchasing": "small"},
                             {"checkpoint": 5, "purchasing": "mid"},
                             {"checkpoint": 10, "purchasing": "big"}]})");
  // A league's own row wins, and the first of them: T2, not T2b. League 7 has none and falls back
  // to the rows marked -1, where the last one, B, counts. With neither kind of row the id is
  // empty.
  EXPECT_EQ(config.TableId(2), "T2");
  EXPECT_EQ(config.TableId(7), "B");
  EXPECT_EQ(Config(R"({"tableIds": [{"league": 3, "tableId": "T3"}]})").TableId(1), "");
  // The row with the highest checkpoint not above the step applies: 7 lies between 5 and 10 and
  // gives mid, and 12 is past them all and gives big.
  for (const auto& [step, code] : {std::pair{0, "small"}, {7, "mid"}, {12, "big"}}) {
    EXPECT_EQ(config.GetContinuePurchasing(step), code) << step;
  }
  const auto late = Config(R"({"costToContinue": [{"checkpoint": 3, "purchasing": "a"},
                                                 {"checkpoint": 8, "purchasing": "b"}]})");
  // Step 1 lies below the first checkpoint, 3, so no row applies; the last row is the fallback,
  // not the nearest.
  EXPECT_EQ(late.GetContinuePurchasing(1), "b");
  // The bundle's name is the last part of the URL's path without its extension.
  EXPECT_EQ(Config(R"({"assetUrl": "https://cdn.test/bundles/aycw.bundle"})").AssetBundleName(),
            "aycw");
}

TEST(AYCWRecords, ClampCheckpointsAndFindTheCurrentOne) {
  const auto status = FromJson<AYCWStatus>(
      R"({"checkpoints": [{"position": 3}, {"position": 6}, {"position": 10}],
          "checkpointsAggregated": [{"position": 3}, {"position": 6}, {"position": 10}]})");
  // The index is clamped to the list, so 99 means index 2, at position 10. An empty list has
  // nothing to clamp to and gives a result that tests false.
  EXPECT_EQ(status.GetCheckpointAggregated(99)->position, 10);
  EXPECT_EQ(status.LastCheckpoint()->position, 10);
  EXPECT_FALSE(AYCWStatus().GetCheckpoint(0));
  // The result is an index, not a position: the last checkpoint already reached. Step 7 has passed
  // 6 but not 10, which gives 1; landing exactly on 3 counts and gives 0; -1 means none yet.
  for (const auto& [step, expected] : {std::pair{0, -1}, {2, -1}, {3, 0}, {7, 1}, {10, 2}}) {
    EXPECT_EQ(GetCurrentCheckpoint(status.checkpoints, {.currentStep = step}), expected) << step;
  }
}

TEST(SpecialEventRecords, PointsTypeAndJackpot) {
  auto evt = FromJson<cloud::SpecialEvent>(
      R"({"pointsType": "Won", "prizes": [{"currencies": [{"type": "Coins", "value": 100}]},
                                            {"currencies": [{"type": "Coins", "value": 50}]}]})");
  EXPECT_EQ(evt.PointsType(), cloud::SpecialEvent::PointsTypes::Won);
  // The jackpot adds up each currency over all the prizes: 100 + 50 = 150.
  EXPECT_EQ(evt.Jackpot().at(data::CurrencyType::Coins), 150);
  // Kept once made.
  evt.prizes.Clear();
  // The first call fixes the sum, so prizes changed after it no longer count. Worked out afresh,
  // it would have no coins at all.
  EXPECT_EQ(evt.Jackpot().at(data::CurrencyType::Coins), 150);
  // Names must match in case too, and one that is not known falls back to Score instead of
  // failing.
  for (const char* name : {"won", "", "Nothing"}) {
    evt.pointsType = name;
    EXPECT_EQ(evt.PointsType(), cloud::SpecialEvent::PointsTypes::Score) << name;
  }
  EXPECT_TRUE(cloud::SpecialEvent().Jackpot().empty());
}

class AYCWContexts : public EngineTest {
 public:
  // As long as the position of the last checkpoint, so step 10 is both that checkpoint and the top
  // of the climb.
  AYCWContexts() { data.SetConfig<AYCWConfig>(R"({"length": 10})"); }

  // Makes the context from a fixed set of checkpoints, varying only the step reached and whether
  // the last one was lost. The first checkpoint has an empty prize list and the others have none,
  // so neither may trouble the controller.
  Ref<AYCWContext> At(int step, bool lost) {
    auto status = FromJson<AYCWStatus>(
        R"({"checkpoints": [{"position": 3, "prizes": []}, {"position": 6}, {"position": 10}],
            "checkpointsAggregated": [{"position": 3}, {"position": 6}, {"position": 10}]})");
    status.playerData.currentStep = step;
    status.playerData.lastStepLost = lost;
    return controller.CreateContext(status);
  }

  // Declared ahead of the controller because members are initialised in this order, so the data is
  // in place when the controller is fetched.
  OfflineData data;
  AYCWController& controller = Shared<AYCWController>();
};

TEST_F(AYCWContexts, TheLayerFollowsTheClimbWithoutAnEvent) {
  using Layer = AYCWContext::Layer;
  // A loss at step 0 has no climb to end, so the player is simply invited to play; from step 1 on
  // the same flag leads to the lost layer. Step 10 equals the configured length, which makes the
  // prize due.
  EXPECT_EQ(At(0, true)->ActiveLayer, Layer::PLAY_NOW);
  EXPECT_EQ(At(1, true)->ActiveLayer, Layer::MATCH_LOST);
  EXPECT_EQ(At(4, false)->ActiveLayer, Layer::PLAY_NOW);
  EXPECT_EQ(At(10, false)->ActiveLayer, Layer::REDEEM_PRIZE);
  EXPECT_EQ(LayerName(Layer::EVENT_NOT_STARTED), "event_not_started");
}

TEST_F(AYCWContexts, LeavingThePanelTakesItsBoundaryActionAlong) {
  const auto scheduler = Spawn<ui::Scheduler>();
  ServiceLocator::Provide<ui::Scheduler>(scheduler);
  int opened = 0;
  // Filed under the panel's own key, which is how the panel can find and remove an action that it
  // did not schedule here.
  scheduler->In(TimeSpan::FromHours(1), {this, [&] { ++opened; }}, AYCWFiller::AYCW_SCHEDULER_KEY);
  const auto filler = Spawn<AYCWFiller>();
  filler->OnUnfocus(false);
  // Unschedule answers with the number of actions it removed, so a key with nothing under it gives
  // 0.
  EXPECT_EQ(scheduler->Unschedule("other"), 0);
  filler->OnUnfocus(true);
  // Goes past the hour, so the action would run in the next Step if it were still scheduled. The
  // count of 0 shows that it was removed, not merely that its time had not come.
  Clock::Jump(TimeSpan::FromHours(2));
  Step();
  EXPECT_EQ(opened, 0);
}

/// A stalk of bare leaves, for counting what its fill makes.
Handle<AYCWStalkLayout> BareStalk() {
  const Node root = Instantiate([](Node) {}, {}, "Stalk");
  // A prefab is a function that dresses the node it is given, so Fill can make as many leaves as
  // the climb needs.
  const auto leaf = [](Node node) {
    auto& leaf = node.Add<AYCWLeaf>();
    leaf.leafImage = node.AddChild("Image").Add<Image>(Color::White());
    leaf.number = node.AddChild("Number").Add<Text>();
    leaf.success = node.AddChild("Success");
    leaf.failure = node.AddChild("Failure");
    leaf.sprites = {"events/aycw/leaf_idle", "events/aycw/leaf_success",
                    "events/aycw/leaf_failure"};
  };
  const auto insurance = [](Node node) {
    auto& leaf = node.Add<AYCWInsuranceLeaf>();
    leaf.label = node.AddChild("Label").Add<Text>();
    leaf.prizeFiller = node.AddChild("Prizes").Add<store::ExtendedPrizeFiller>();
    // The two colours must differ, as the test tells a gained insurance from an idle one by its
    // label.
    leaf.colors = {.idle = Color::White(), .gained = Color::Hex(0x3db54a)};
  };
  auto& stalk = root.Add<AYCWStalkLayout>();
  stalk.leavesContainer = root.AddChild("Leaves");
  stalk.leafLeftPrefab = stalk.leafRightPrefab = leaf;
  stalk.insuranceLeftPrefab = stalk.insuranceRightPrefab = insurance;
  // The blocks get a container of their own, so their sibling order is not mixed with that of the
  // leaves.
  stalk.centerBlockPlaceholder = root.AddChild("Blocks").AddChild("Placeholder");
  stalk.centerBlockPrefab = [](Node) {};
  // Along with the leaves per block, this sets how many blocks are made: 10 steps give (10 - 2) /
  // 4 + 1 = 3, and 5 steps give (5 - 2) / 4 + 1 = 1, since the division drops the remainder.
  stalk.leafEdgesOffset = 2;
  stalk.leavesPerCenterBlock = 4;
  return stalk;
}

TEST_F(AYCWContexts, TheStalkHasALeafAStepAnInsuranceLeafACheckpointBelowTheTopAndItsSky) {
  const auto stalk = BareStalk();
  // Filled again, as after a continue: its rows stay in their places.
  stalk->Fill(At(3, true));
  stalk->Fill(At(3, true));
  // Checked after two fills: if the second only added to the first, there would be 6 blocks here
  // and 20 leaves below.
  EXPECT_EQ(stalk->centerBlockInstances.Count(), 3) << "(10 - 2) / 4 + 1";
  EXPECT_EQ(stalk->centerBlockInstances.Last().SiblingIndex() + 1,
            stalk->centerBlockPlaceholder.SiblingIndex())
      << "where the placeholder stands";
  ASSERT_EQ(stalk->leafInstances.Count(), 10);
  using Status = AYCWLeaf::Status;
  List<Status> statuses;
  for (const auto& leaf : stalk->leafInstances) statuses.Add(leaf->CurrentStatus());
  // Three steps are done, so leaves 0 to 2 show success. The lost attempt was at the next one,
  // index 3, and the leaves above it have not been tried.
  EXPECT_EQ(statuses, (List<Status>{Status::SUCCESS, Status::SUCCESS, Status::SUCCESS,
                                    Status::FAILURE, Status::IDLE, Status::IDLE, Status::IDLE,
                                    Status::IDLE, Status::IDLE, Status::IDLE}));
  ASSERT_EQ(stalk->insuranceLeafInstances.Count(), 2) << "the top's checkpoint has none";
  // Each sits directly above the leaf of the step before its checkpoint.
  for (const auto& [insurance, leaf] : {std::pair{0, 2}, std::pair{1, 5}}) {
    // Leaves count from 0, so checkpoint 3 belongs to leaf 2 and checkpoint 6 to leaf 5. The
    // insurance comes one sibling earlier than its leaf, because siblings run from the top of the
    // stalk down.
    EXPECT_EQ(stalk->insuranceLeafInstances[insurance]->GetNode().SiblingIndex() + 1,
              stalk->leafInstances[leaf]->GetNode().SiblingIndex());
  }
  EXPECT_EQ(stalk->insuranceLeafInstances[0]->CurrentStatus(), AYCWInsuranceLeaf::Status::GAINED);
  // The status can be read straight after Fill, while the label's colour is looked at a frame
  // later.
  Step();
  EXPECT_EQ(stalk->insuranceLeafInstances[0]->label->color, Color::Hex(0x3db54a));
  EXPECT_EQ(stalk->insuranceLeafInstances[1]->label->color, Color::White());

  // A shorter climb drops blocks from the front and leaves from the top.
  data.SetConfig<AYCWConfig>(R"({"length": 5})");
  // The last of the three blocks, next to the placeholder. Keeping its node shows afterwards that
  // this very block survived and was not made anew.
  const Node first = stalk->centerBlockInstances[2];
  stalk->Fill(At(0, true));
  EXPECT_EQ(stalk->centerBlockInstances.Count(), 1);
  EXPECT_EQ(stalk->centerBlockInstances.First(), first);
  EXPECT_EQ(stalk->leafInstances.Count(), 5);
  // The last step is marked lost here too, but with no step climbed the first leaf stays idle,
  // unlike leaf 3 above.
  EXPECT_EQ(stalk->leafInstances[0]->CurrentStatus(), Status::IDLE) << "no failure at the foot";
}

// The prize panel's chest: a redeemed one opens no more, and the summary shows one element a prize.
TEST_F(AYCWContexts, TheChestPrizeShowsOneSummaryElementAPrizeAndARedeemedChestStaysShut) {
  const Node node = Instantiate(BuildAYCWPrizePanel, Scenes::World(), kAYCWPrizePanel);
  auto& filler = *node.Get<AYCWChestPrizeFiller>();
  auto context = At(10, false);
  // Set before Fill, which takes the chest's state from the status: the filler counts as opened
  // without OpenChest being called.
  context->Status.playerData.redeemed = true;
  for (const auto& [kind, value] : {std::pair{"Coins", 5000}, std::pair{"Tokens", 40}}) {
    auto prize = MakeRef<store::CurrencyPrize>();
    prize->type = kind;
    prize->value = value;
    context->Jackpot.Add(prize);
  }
  filler.Fill(context);
  EXPECT_TRUE(filler.opened);
  EXPECT_FALSE(filler.jackpotPrizeFiller->GetNode().ActiveSelf()) << "the status hides it";
  // Must do nothing on a filler that already counts as opened; the frame after it gives a wrongly
  // started opening the chance to show.
  filler.OpenChest();
  Step();
  EXPECT_FALSE(filler.chest->opened->GetNode().ActiveSelf()) << "nothing opens twice";
  filler.prizeFiller = {};  // this test has none of the store's tiles
  filler.FillPrizesSummary();
  List<bool> shown;
  for (const Node& element : filler.summaryElements) shown.Add(element.ActiveSelf());
  // Two prizes, coins and tokens, light two of the four elements; the spare ones are hidden and
  // stay in the list.
  EXPECT_EQ(shown, (List<bool>{true, true, false, false}));
}

// A climb that ends at the midnight after its last day names that last day in its rules; one that
// ends during a day names that day.
TEST_F(AYCWContexts, TheDatesNameTheLastDayThatIsPlayed) {
  Localization::SetLanguage("en");
  // Kept in a local as well, so that the loop can change the dates of the controller's current
  // event between two fills.
  auto climb = MakeRef<UnifiedSpecialEvent>();
  controller.CurrentEvent = climb;
  const auto rules = Spawn<AYCWInfoFiller>([](AYCWInfoFiller& filler) {
    // The rules write to three texts, so all of them must exist before Fill, although only the
    // dates are checked.
    for (auto* text : {&filler.ruleMatches, &filler.ruleCheckpoints, &filler.ruleActiveDates}) {
      *text = filler.GetNode().AddChild("Rule").Add<Text>();
    }
  });
  // The end is the first moment no longer played: midnight on the 11th leaves the 10th as the last
  // day, while noon leaves part of the 11th. Dates are written day first.
  for (const auto& [end, shown] :
       {std::pair{"2027-01-11T00:00:00Z", "10/01"}, {"2027-01-11T12:00:00Z", "11/01"}}) {
    climb->active = {.start = "2027-01-08T00:00:00Z", .end = end};
    rules->Fill(At(0, false));
    EXPECT_EQ(rules->ruleActiveDates->GetText(),
              Format("The event runs from 08/01 to {0}.", shown));
  }
}

class AYCWInsuranceFlights : public SignedInTest {
 public:
  // Registers the bundle manager under its interface and has it given to the locator. The test
  // lists this step ahead of store::Install.
  static void InstallBundles(AppBuilder& app) {
    app.AddService<app::AssetBundleManager, data::IAssetBundleManager>(
        ServiceLocator::Provide<data::IAssetBundleManager>);
  }
  static PrizeList Coins(int64_t value) {
    auto prize = MakeRef<store::CurrencyPrize>();
    prize->type = "Coins";
    prize->value = value;
    return {prize};
  }
};
TRESK_OVER_BOTH_TRANSPORTS(AYCWInsuranceFlights);

// A goal's 500 coins fly to the insurance held and count it up by 500 from what it shows, to at
// most what the server holds: a display drawn again during the climb, which shows the goal's 500
// already, stays at 500 and never reads 1,000.
TEST_P(AYCWInsuranceFlights, AGoalsCoinsCountTheInsuranceHeldUpToWhatTheServerHolds) {
  StartSignedIn({navigation::Install, ui::Install, InstallBundles, store::Install});
  auto& gains = *ServiceLocator::CurrencyGainedAnimationsController();
  int flights = 0;
  gains.AnimationStartedEvent.Subscribe(this, [&] { ++flights; });
  for (const int64_t shownBefore : {0, 500}) {
    const Node panel = Scenes::World().AddChild("Panel");
    const Handle<store::ExtendedPrizeFiller> held =
        panel.AddChild("Held").Add<store::ExtendedPrizeFiller>();
    const Handle<store::ExtendedPrizeFiller> goal =
        panel.AddChild("Goal").Add<store::ExtendedPrizeFiller>();
    Await(held->Fill(Coins(shownBefore)));
    Await(goal->Fill(Coins(500)));
    ASSERT_EQ(held->PrizeElements().Count(), 1);
    // The element exists only once the prizes are filled, so its label is fetched after both fills
    // have been awaited.
    const Handle<Text> label = held->PrizeElements().First()->value;
    const Handle<AYCWInsuranceCurrencyGainedAnimator> animator =
        panel.AddChild("Flight").Add<AYCWInsuranceCurrencyGainedAnimator>();
    animator->insurancePrizeFiller = held;
    // The counter runs on over both rounds, so each round compares with its own start.
    const int before = flights;
    animator->PlayAnimation(*goal, Coins(500));
    List<std::string> shown;
    // 100 frames of 0.1 s cover 10 seconds. Each text is kept once, in the order in which it first
    // appeared, so the list shows the values passed through and not how long each one stood.
    for (int frame = 0; frame < 100; ++frame) {
      StepSeconds(0.1);
      if (!shown.Contains(label->GetText())) shown.Add(label->GetText());
    }
    EXPECT_EQ(flights, before + 1) << shownBefore;
    // 1,000 would be the 500 already shown plus the 500 in flight, counted twice.
    EXPECT_FALSE(shown.Contains("1,000")) << shownBefore << ": " << Join(" ", shown);
    EXPECT_EQ(shown.Last(), "500") << shownBefore << ": " << Join(" ", shown);
    // More than two texts means that something stood between the start and the end, so the label
    // climbs instead of jumping.
    if (shownBefore == 0) EXPECT_GT(shown.Count(), 2) << "it counts: " << Join(" ", shown);
    // Removes this round's fillers and label and gives them a frame to go, so that the next round
    // starts with its own.
    panel.Destroy();
    Step();
  }
}

class AYCWWithoutConfig : public EngineTest {
 public:
  // Names the configuration type to be left out, so this fixture starts without the one that the
  // event needs.
  OfflineData data{{AYCWConfig::kConfigType.configType}};
};

TEST_F(AYCWWithoutConfig, NoConfigurationNoEvent) {
  auto& controller = Shared<AYCWController>();
  ASSERT_FALSE(CurrentAYCWConfig());
  EXPECT_FALSE(controller.IsVisibleForUser());
  // The same controller has to notice a configuration that arrives later, so it may not hold on to
  // its first answer.
  data.SetConfig<AYCWConfig>(R"({"length": 10})");
  EXPECT_TRUE(controller.IsVisibleForUser());
}

}  // namespace
}  // namespace tresk::events
