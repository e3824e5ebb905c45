#include "cloud/records/special_event.h"
#include "events/aycw/aycw_controller.h"
#include "events/aycw/aycw_panel.h"
#include "foundation/services/service_locator.h"
#include "platform/base/archive.h"
#include "platform/base/clock.h"
#include "support/engine/engine_test.h"
#include "support/game/offline_data.h"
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
  EXPECT_EQ(config.TableId(2), "T2");
  EXPECT_EQ(config.TableId(7), "B");
  EXPECT_EQ(Config(R"({"tableIds": [{"league": 3, "tableId": "T3"}]})").TableId(1), "");
  for (const auto& [step, code] : {std::pair{0, "small"}, {7, "mid"}, {12, "big"}}) {
    EXPECT_EQ(config.GetContinuePurchasing(step), code) << step;
  }
  const auto late = Config(R"({"costToContinue": [{"checkpoint": 3, "purchasing": "a"},
                                                 {"checkpoint": 8, "purchasing": "b"}]})");
  EXPECT_EQ(late.GetContinuePurchasing(1), "b");
  EXPECT_EQ(Config(R"({"assetUrl": "https://cdn.test/bundles/aycw.bundle"})").AssetBundleName(),
            "aycw");
}

TEST(AYCWRecords, ClampCheckpointsAndFindTheCurrentOne) {
  const auto status = FromJson<AYCWStatus>(
      R"({"checkpoints": [{"position": 3}, {"position": 6}, {"position": 10}],
          "checkpointsAggregated": [{"position": 3}, {"position": 6}, {"position": 10}]})");
  EXPECT_EQ(status.GetCheckpointAggregated(99)->position, 10);
  EXPECT_EQ(status.LastCheckpoint()->position, 10);
  EXPECT_FALSE(AYCWStatus().GetCheckpoint(0));
  for (const auto& [step, expected] : {std::pair{0, -1}, {2, -1}, {3, 0}, {7, 1}, {10, 2}}) {
    EXPECT_EQ(GetCurrentCheckpoint(status.checkpoints, {.currentStep = step}), expected) << step;
  }
}

TEST(SpecialEventRecords, PointsTypeAndJackpot) {
  auto evt = FromJson<cloud::SpecialEvent>(
      R"({"pointsType": "Won", "prizes": [{"currencies": [{"type": "Coins", "value": 100}]},
                                            {"currencies": [{"type": "Coins", "value": 50}]}]})");
  EXPECT_EQ(evt.PointsType(), cloud::SpecialEvent::PointsTypes::Won);
  EXPECT_EQ(evt.Jackpot().at(data::CurrencyType::Coins), 150);
  // Kept once made.
  evt.prizes.Clear();
  EXPECT_EQ(evt.Jackpot().at(data::CurrencyType::Coins), 150);
  for (const char* name : {"won", "", "Nothing"}) {
    evt.pointsType = name;
    EXPECT_EQ(evt.PointsType(), cloud::SpecialEvent::PointsTypes::Score) << name;
  }
  EXPECT_TRUE(cloud::SpecialEvent().Jackpot().empty());
}

class AYCWContexts : public EngineTest {
 public:
  AYCWContexts() { data.SetConfig<AYCWConfig>(R"({"length": 10})"); }

  Ref<AYCWContext> At(int step, bool lost) {
    auto status = FromJson<AYCWStatus>(
        R"({"checkpoints": [{"position": 3, "prizes": []}, {"position": 6}, {"position": 10}],
            "checkpointsAggregated": [{"position": 3}, {"position": 6}, {"position": 10}]})");
    status.playerData.currentStep = step;
    status.playerData.lastStepLost = lost;
    return controller.CreateContext(status);
  }

  OfflineData data;
  AYCWController& controller = Shared<AYCWController>();
};

TEST_F(AYCWContexts, TheLayerFollowsTheClimbWithoutAnEvent) {
  using Layer = AYCWContext::Layer;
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
  scheduler->In(TimeSpan::FromHours(1), {this, [&] { ++opened; }}, AYCWFiller::AYCW_SCHEDULER_KEY);
  const auto filler = Spawn<AYCWFiller>();
  filler->OnUnfocus(false);
  EXPECT_EQ(scheduler->Unschedule("other"), 0);
  filler->OnUnfocus(true);
  Clock::Jump(TimeSpan::FromHours(2));
  Step();
  EXPECT_EQ(opened, 0);
}

class AYCWWithoutConfig : public EngineTest {
 public:
  OfflineData data{{AYCWConfig::kConfigType.configType}};
};

TEST_F(AYCWWithoutConfig, NoConfigurationNoEvent) {
  auto& controller = Shared<AYCWController>();
  ASSERT_FALSE(CurrentAYCWConfig());
  EXPECT_FALSE(controller.IsVisibleForUser());
  data.SetConfig<AYCWConfig>(R"({"length": 10})");
  EXPECT_TRUE(controller.IsVisibleForUser());
}

}  // namespace
}  // namespace tresk::events
