/*
 * Tests the rules of the season pass, mission and ladder records directly, without a server or a
 * screen. Most cases set fields on a record and compare its answers with a table worked out by
 * hand. Owning the pass comes from the inventory, and whether it has ended comes from the time
 * provider, so those two are changed through OfflineData and the ServiceLocator.
 */
#include <gmock/gmock.h>

#include "foundation/services/service_locator.h"
#include "foundation/time/now_provider.h"
#include "progression/missions/milestones_util.h"
#include "progression/season_pass/season_pass_records.h"
#include "store/prizes/currency_prize.h"
#include "support/game/offline_data.h"
#include "support/runtime_test.h"

namespace tresk::progression {
namespace {

using enum SeasonPassPrizeType;
using enum SeasonPassChestStatus;

class ProgressionRecords : public RuntimeTest {
 protected:
  // Feeds the inventory an item list holding the pass. Its type has to equal the extraPassVG set
  // in Season, or the config would not take the player for a holder. No expiration is given.
  void HoldPass() {
    data.inventory->Receive(
        Json::Object({{"items", Json::Array({Json::Object({{"type", "purchasedPaidPass"}})})}}));
  }
  /// A season of `tiers` tiers of 100 points, whose chests hold 100 coins each.
  static Ref<SeasonPassConfig> Season(int tiers) {
    auto config = MakeRef<SeasonPassConfig>();
    config->extraPassVG = "purchasedPaidPass";
    List<SeasonPassChest> chests;
    for (int i = 0; i < tiers; ++i) {
      // The two ids of a step must match the _id of the chests built below, because chests are
      // found by id: step 0 names "free_0" and "gold_0".
      config->progressionSteps.Add({100, Format("free_{0}", i), Format("gold_{0}", i)});
      for (const char* lane : {"free", "gold"}) {
        SeasonPassChest chest;
        chest._id = Format("{0}_{1}", lane, i);
        chest.prizes.Add(Json::Parse(R"({"type": "Coins", "value": 100})"));
        chests.Add(chest);
      }
    }
    config->SetChests(chests);
    return config;
  }

  OfflineData data;
};

TEST_F(ProgressionRecords, ChestsAndTiersFollowTheirStatusWithAndWithoutThePass) {
  SeasonPassData status;
  status.Config = Season(10);
  status.currentTier = 3;
  status.unlockedTiers = 5;
  status.redeemed.standard = {0, 2};

  // Three tiers are reached and five unlocked. Tiers 0 and 2 are redeemed and 1 can be; 3 and 4
  // are unlocked but not reached, so Closed; from 5 on they are Locked. The tier list below
  // differs only at 5, the next to open, which is Unlocking.
  const List<SeasonPassChestStatus> free = {Redeemed, Redeemable, Redeemed, Closed,
                                            Closed,   Locked,     Locked};
  const List<SeasonPassChestStatus> tiers = {Redeemed, Redeemable, Redeemed, Closed,
                                             Closed,   Unlocking,  Locked};
  for (int tier = 0; tier < free.Count(); ++tier) {
    EXPECT_EQ(status.GetChestStatus(Standard, tier), free[tier]) << tier;
    EXPECT_EQ(status.GetChestStatus(Extra, tier), Locked) << "no pass, tier " << tier;
    EXPECT_EQ(status.GetTierStatus(tier), tiers[tier]) << tier;
  }
  EXPECT_EQ(status.RedeemableChestsCount(), 1);

  HoldPass();
  status.redeemed.extra = {0};
  EXPECT_EQ(status.GetTierStatus(0), Redeemed);
  EXPECT_EQ(status.GetTierStatus(2), Redeemable) << "its golden chest waits";
  // The free chest of tier 1 still waits. With the pass and only golden chest 0 redeemed, golden
  // chests 1 and 2 join it, which makes three.
  EXPECT_EQ(status.RedeemableChestsCount(), 3);
}

/// The server's time, a month ahead of a device whose clock lags.
class MonthAhead final : public RefCounted, public INowProvider {
 public:
  DateTime UtcNow() const override { return DateTime::UtcNow().AddDays(30); }
};

TEST_F(ProgressionRecords, LastSeasonsPassAndGoldenNameEndByTheTrustedClock) {
  const auto endOfSeason = DateTime::UtcNow().AddDays(1).ToString("O");
  data.inventory->Receive(
      Json::Object({{"items", Json::Array({Json::Object({{"type", "purchasedPaidPass"},
                                                         {"expiration", endOfSeason}})})}}));
  EXPECT_TRUE(Season(1)->HasExtraPass());
  EXPECT_TRUE(data.user->HasGoldenName());

  // The inventory is left as it was and only the provider changes. The pass ends one day from now,
  // and 30 days ahead is past that, so both answers turn to false.
  const auto serverTime = MakeRef<MonthAhead>();
  ServiceLocator::Provide<INowProvider>(serverTime);
  EXPECT_FALSE(Season(1)->HasExtraPass());
  EXPECT_FALSE(data.user->HasGoldenName());
}

TEST_F(ProgressionRecords, TheTierShownTheChestsByTierAndTheUnlocks) {
  SeasonPassData status;
  status.Config = Season(30);
  status.currentTier = 4;
  status.objective = 100;
  EXPECT_EQ(status.DisplayCurrentTier(), 4) << "a full bar shows the tier reached";
  status.objective = 0;
  // An empty bar shows the tier being worked on, 4 + 1; a full one still shows 4.
  EXPECT_EQ(status.DisplayCurrentTier(), 5);
  // No unlock time was given to this status, and the greatest date stands for none.
  EXPECT_EQ(status.NextUnlock(), DateTime::MaxValue());
  // For 30 tiers, 29 unlocked already counts as everything.
  status.unlockedTiers = 29;
  EXPECT_TRUE(status.IsEverythingUnlocked());

  const auto& config = *status.Config;
  EXPECT_EQ(config.Objective(), 100);
  // Tiers outside the season are clamped to its ends: -1 gives the first chest and 99 the last,
  // number 29.
  EXPECT_EQ(config.GetChest(Standard, -1)->_id, "free_0");
  EXPECT_EQ(config.GetChest(Extra, 99)->_id, "gold_29");
  auto missing = Season(2);
  // A step whose id matches no chest yields a null chest and an empty list of ranges, not a
  // failure.
  missing->progressionSteps[1].freePrizeId = "nowhere";
  EXPECT_FALSE(missing->GetChest(Standard, 1));
  EXPECT_TRUE(missing->GetChestPrizeRanges(0, Standard, 1).IsEmpty());
  EXPECT_EQ(missing->StandardTrophyName(), "");
}

TEST_F(ProgressionRecords, MultipliersPickTheLeagueThenEveryLeagueThenOne) {
  SeasonPassSegmentationMultipliers multipliers = FromJson<SeasonPassSegmentationMultipliers>(R"({
        "standard": [{"league": 2, "data": [{"type": "Coins", "value": 2.5}]},
                     {"league": -1, "data": [{"type": "Coins", "value": 1.5}]}],
        "extra": []})");
  // League 2 has an entry of its own, 2.5. League 7 has none and falls back to the entry for -1,
  // 1.5. A prize type without an entry, or an empty lane, gives 1, which leaves the value
  // unchanged.
  EXPECT_EQ(multipliers.GetMultiplier(Standard, "Coins", 2), 2.5F);
  EXPECT_EQ(multipliers.GetMultiplier(Standard, "Coins", 7), 1.5F);
  EXPECT_EQ(multipliers.GetMultiplier(Standard, "Tokens", 2), 1.F);
  EXPECT_EQ(multipliers.GetMultiplier(Extra, "Coins", 2), 1.F);
}

TEST_F(ProgressionRecords, MissionRulesAndTheirStoredForm) {
  Mission mission;
  mission.attempts = 3;
  mission.consolationPrize.period = 3;
  MissionUserData state;
  state.attempts = 5;
  // Five attempts made against three allowed gives 0, not -2.
  EXPECT_EQ(state.GetAvailableAttempts(mission), 0);
  // With a period of 3 the prize is due on the third and sixth tries, that is at retries 2 and 5.
  // It counts as redeemed once the index has caught up with the number of periods finished: at
  // retries 5 two are finished, so an index of 1 is one short.
  for (const auto& [retries, index, due, redeemed] : {std::tuple{0, 0, false, true},
                                                      {1, 0, false, true},
                                                      {2, 0, true, false},
                                                      {2, 1, true, true},
                                                      {5, 1, true, false}}) {
    state.retries = retries;
    state.lastConsolationPrizeIndex = index;
    EXPECT_EQ(state.HasConsolationPrize(mission), due) << retries;
    EXPECT_EQ(state.IsConsolationPrizeRedeemed(mission), redeemed) << retries << "/" << index;
  }

  MissionUserData stored;
  stored._id = "m1";
  stored.attempts = 2;
  stored.retries = 1;
  stored.objective = 4;
  stored.extraAttempt = true;
  EXPECT_EQ(stored.PrefsIdentifier(), "m1#2#1#4#0#True");
  MissionUserData read;
  // Reading takes the lower-case "true" as well, while writing gives "True", so a stored text can
  // change its letters on a round trip.
  read.SetPrefsIdentifier("m1#2#1#4#0#true");
  EXPECT_EQ(read.PrefsIdentifier(), "m1#2#1#4#0#True");
}

TEST_F(ProgressionRecords, TheLadderAnswersEveryProgress) {
  auto& util = Shared<MilestonesUtil>();
  // Has to be asked before SetMilestones below, while the shared util still holds no ladder.
  EXPECT_EQ(util.GetNextMilestone(50), 0) << "no ladder";
  Milestones ladder;
  for (const int target : {10, 20, 30}) ladder.milestones.Add(Milestone{.target = target});
  util.SetMilestones(ladder);
  // A target counts as reached when it is met exactly, so 10 moves on to milestone 1. At 29 the
  // share is (29 - 20) / (30 - 20) = 0.9. From 30 on the next index is 3, one past the last, so a
  // caller must check it before using it as an index.
  for (const auto& [progress, next, toNext] :
       {std::tuple{0, 0, 0.F}, {10, 1, 0.F}, {29, 2, 0.9F}, {30, 3, 0.F}, {45, 3, 0.F}}) {
    EXPECT_EQ(util.GetNextMilestone(progress), next) << progress;
    EXPECT_FLOAT_EQ(util.GetProgressToNextMilestone(progress), toNext) << progress;
  }
  EXPECT_EQ(util.GetCompletedMilestone(0), -1);
  EXPECT_TRUE(util.GetAllComplete(30));
  // Unlike the share to the next milestone, this is not capped: 45 / 30 = 1.5.
  EXPECT_FLOAT_EQ(util.GetNormalizedGlobalProgress(45), 1.5F);
}

}  // namespace
}  // namespace tresk::progression
