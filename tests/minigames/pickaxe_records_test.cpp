/*
 * Checks the pickaxe records as plain data, then the channel that passes a chosen cell on. The
 * state of a step is worked out from its chest, its start date and its minerals against a given
 * time, and a status derives its current step from the chests. The channel test needs the engine
 * fixture, because its listeners are spawned nodes that can be switched off.
 */
#include <gmock/gmock.h>

#include "minigames/pickaxe/pickaxe_channel.h"
#include "minigames/pickaxe/pickaxe_records.h"
#include "platform/base/archive.h"
#include "support/engine/engine_test.h"

namespace tresk::minigames {
namespace {

// A fixed time handed to StateAt, so the cases do not depend on the clock.
const DateTime kNow = DateTime::Parse("2025-03-12T10:00:00Z", DateStyle::RoundtripKind);

PickaxeStep Step(std::string startDate, std::vector<std::string> states, bool redeemed = false) {
  PickaxeStep step;
  step.startDate = std::move(startDate);
  step.chestRedeemed = redeemed;
  for (auto& state : states) step.mineralsPosition.Add({.id = "ruby", .state = std::move(state)});
  return step;
}

TEST(PickaxeRecords, AStepsStateFollowsItsChestItsStartAndItsMinerals) {
  struct Case {
    const char* what;
    PickaxeStep step;
    PickaxeStepState state;
  };
  // The cases pin an order of precedence: a redeemed chest beats a start still to come, and that
  // beats the minerals. A start on the 13th is after kNow on the 12th, so a step with its ruby
  // found is still Blocked.
  const Case cases[] = {
      {"redeemed before its start", Step("2025-03-13T00:00:00Z", {"Found"}, true),
       PickaxeStepState::Redeemed},
      {"found but closed", Step("2025-03-13T00:00:00Z", {"Found"}), PickaxeStepState::Blocked},
      {"all found, in any case", Step("2025-03-10", {"Found", "found"}),
       PickaxeStepState::ToRedeem},
      {"no minerals at all", Step("2025-03-10T00:00:00Z", {}), PickaxeStepState::ToRedeem},
      {"part found", Step("2025-03-10T00:00:00Z", {"Found", "PartialFound"}),
       PickaxeStepState::InProgress},
      {"a state that names nothing is hidden", Step("2025-03-10T00:00:00Z", {"Shiny"}),
       PickaxeStepState::InProgress},
      {"a date that cannot be read is no closure", Step("soon", {"Found"}),
       PickaxeStepState::ToRedeem},
  };
  for (const Case& each : cases) EXPECT_EQ(each.step.StateAt(kNow), each.state) << each.what;
  EXPECT_EQ(PickaxeMineral{.state = "Shiny"}.State(), PickaxeMineralState::Hidden);
  EXPECT_EQ(PickaxeMineral{}.State(), PickaxeMineralState::Hidden);
}

TEST(PickaxeRecords, TheCurrentStepIsTheFirstUnredeemedAndAStatusWithoutStepsIsNoEvent) {
  auto status = FromJson<PickaxeStatus>(
      R"({"success": true, "steps": [{"chestRedeemed": true}, {"chestRedeemed": false}]})");
  EXPECT_TRUE(status.EventActive());
  EXPECT_EQ(status.CurrentStepIndex(), 1);
  (*status.steps)[1].chestRedeemed = true;
  // With both chests redeemed there is no current step, which is reported as -1 and not as the
  // number of steps.
  EXPECT_EQ(status.CurrentStepIndex(), -1);
  EXPECT_TRUE(status.AllStepsFinished());
  EXPECT_FALSE(FromJson<PickaxeStatus>(R"({"success": true})").EventActive());
  EXPECT_FALSE(FromJson<PickaxeStatus>(R"({"success": false, "steps": []})").EventActive());
}

TEST(PickaxeRecords, AMineralCoversItsCellsWithHalfOpenBounds) {
  // Height runs along x and width along y: placed at {4, 1}, the mineral covers x 4 to 5 and y 1
  // to 3 if those were swapped, so the cells below settle which is which.
  const PickaxeMineralConfig gold{.id = "gold", .height = 3, .width = 2};
  EXPECT_TRUE(Overlaps({4, 1}, {4, 1}, gold));
  EXPECT_TRUE(Overlaps({5, 3}, {4, 1}, gold));
  EXPECT_FALSE(Overlaps({6, 1}, {4, 1}, gold));
  EXPECT_FALSE(Overlaps({4, 4}, {4, 1}, gold));
  EXPECT_EQ(ToJsonValue(PickaxeVector2{3, 5}), Json::Parse(R"({"x": 3, "y": 5})"));
}

class PickaxeChannel : public EngineTest {};

TEST_F(PickaxeChannel, HandsACellToEachListenerThenToItsCallback) {
  auto& channel = Shared<GameEventPickaxeVector2>();
  std::vector<std::string> heard;
  // Assigned before the listeners exist, yet expected last: the callback follows them whatever the
  // order of setup.
  channel.OnInvoke = [&](const PickaxeVector2& cell) {
    heard.push_back(Format("last {0}", cell.x));
  };
  const auto first =
      Spawn<GameEventListenerPickaxeVector2>([&](auto& listener) { listener.gameEvent = channel; });
  const auto second =
      Spawn<GameEventListenerPickaxeVector2>([&](auto& listener) { listener.gameEvent = channel; });
  // Switching the second listener off in the middle of a call shows that the call under way still
  // reaches it.
  first->response.Subscribe(kNoOwner, [&](const PickaxeVector2& cell) {
    heard.push_back(Format("first {0}", cell.x));
    second->GetNode().SetActive(false);  // counts from the next call
  });
  second->response.Subscribe(
      kNoOwner, [&](const PickaxeVector2& cell) { heard.push_back(Format("second {0}", cell.x)); });
  channel.Invoke({1, 0});
  channel.Invoke({2, 0});
  // The first call gives three entries; in the second, the inactive listener is passed over and
  // the callback still runs.
  EXPECT_THAT(heard, testing::ElementsAre("first 1", "second 1", "last 1", "first 2", "last 2"));
}

}  // namespace
}  // namespace tresk::minigames
