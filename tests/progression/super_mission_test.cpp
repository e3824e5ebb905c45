#include <gmock/gmock.h>

#include "data/prizes/extended_prize.h"
#include "data/user/user_parts.h"
#include "foundation/preferences/selectable_prefs.h"
#include "platform/base/archive.h"
#include "progression/super_mission/super_mission_config.h"
#include "store/prizes/prizes_install.h"
#include "support/game/navigation_test.h"

namespace tresk::progression {
namespace {

class SuperMissionRules : public NavigationTest {
 protected:
  void SetUp() override {
    store::InstallPrizes(app);
    Start();
  }
  static SuperMissionConfigData Config(bool v2 = true) {
    SuperMissionConfigData config;
    config.maxStars = 5;
    config.tableId = "Table_Vegas";
    config.v2.enabled = v2;
    config.v2.stars = {3, 6, 10, 20};
    return config;
  }
  static SuperMissionState At(int stars, bool v2 = true) { return {Config(v2), stars, "u1"}; }
  static void Skip(int checkpoint) {
    SelectablePrefs::SetInt(SuperMissionState::SkipKey("u1", checkpoint), 1);
  }
};

TEST_F(SuperMissionRules, CheckpointsFocusAndTheFinalPrize) {
  struct Case {
    int stars;
    List<int> skipped;
    int current, focused;
    bool available, finalTarget;
  };
  const List<Case> cases = {
      {3, {}, 0, 0, true, false},    // on the first checkpoint
      {3, {0}, 0, 1, false, false},  // its chest skipped: play on for the next
      {11, {}, -1, 3, false, true},  // past the second-to-last
      {10, {2}, 2, 3, false, true},  // on the second-to-last, skipped
      {10, {}, 2, 2, true, false},  {20, {}, 3, 3, true, true},  // the final chest
      {25, {}, -1, 0, false, true},                              // above every checkpoint
  };
  for (const auto& c : cases) {
    SelectablePrefs::DeleteAll();
    for (int i : c.skipped) Skip(i);
    const auto state = At(c.stars);
    SCOPED_TRACE(c.stars);
    EXPECT_EQ(state.CurrentCheckpoint(), c.current);
    EXPECT_EQ(state.FocusedCheckpoint(), c.focused);
    EXPECT_EQ(state.IsChestAvailable(), c.available);
    EXPECT_EQ(state.IsTableBlocked(), c.available);
    EXPECT_EQ(state.IsFinalPrizeTarget(), c.finalTarget);
    EXPECT_EQ(state.MaxStars(), 20);
  }
}

TEST_F(SuperMissionRules, TheFirstGenerationHasOneGoal) {
  EXPECT_EQ(At(4, false).MaxStars(), 5);
  EXPECT_FALSE(At(4, false).IsChestAvailable());
  EXPECT_TRUE(At(5, false).IsChestAvailable());
}

TEST_F(SuperMissionRules, SkipsHoldUntilANewCycleAndNeverTheFinalChest) {
  SelectablePrefs::DeleteAll();
  EXPECT_TRUE(At(6).SkipChest());
  EXPECT_TRUE(At(6).IsSkipped(1));
  EXPECT_FALSE(At(6).IsChestAvailable());
  EXPECT_FALSE(At(7).SkipChest());  // on no checkpoint
  EXPECT_FALSE(At(20).SkipChest());
  EXPECT_FALSE(At(20).IsSkipped(3));
  EXPECT_TRUE(At(20).IsChestAvailable());

  // Another player's skips are theirs.
  EXPECT_FALSE(SuperMissionState(Config(), 6, "u2").IsSkipped(1));
  At(3).ResetSkipsIfNewCycle();
  EXPECT_TRUE(At(6).IsSkipped(1));
  At(0).ResetSkipsIfNewCycle();
  EXPECT_FALSE(At(6).IsSkipped(1));
}

TEST_F(SuperMissionRules, TheChestOnOfferComesFromTheRecord) {
  const auto record = FromJsonValue<data::SuperMission>(Json::Parse(R"({
    "stars": 6, "isEnabled": true,
    "prizes": [{"type": "Coins", "value": 900}],
    "prizesV2": [{"chestIdx": 0, "prizes": [{"type": "Coins", "value": 100}]},
                 {"chestIdx": 1, "prizes": [{"type": "Coins", "value": 300},
                                            {"type": "Tokens", "value": 2}]}]})"));
  ASSERT_EQ(record.prizesV2.Count(), 2);
  const auto content = At(6).ChestContent(record);
  ASSERT_EQ(content.Count(), 2);
  EXPECT_EQ(content[0]->Quantity(), 300);
  EXPECT_TRUE(At(7).ChestContent(record).IsEmpty());
  EXPECT_EQ(At(5, false).ChestContent(record)[0]->Quantity(), 900);

  EXPECT_FALSE(At(6).IsRedeemed(&record));
  EXPECT_TRUE(At(7).IsRedeemed(&record));
  EXPECT_FALSE(At(5, false).IsRedeemed(&record));
  EXPECT_TRUE(At(6).IsRedeemed(nullptr));
  const data::SuperMission empty;
  EXPECT_TRUE(At(6).IsRedeemed(&empty));
}

}  // namespace
}  // namespace tresk::progression
