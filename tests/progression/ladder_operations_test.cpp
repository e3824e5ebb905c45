/*
 * Plays a ladder of two missions through the operations that a device calls, against the test
 * server. The constructor writes the server's config, SetUp sets the clock, starts the app, signs
 * in and joins the round, and only then are matches played. The test loses the first mission,
 * retries it, wins it and redeems its prize, checking the answers and the pushed user record on
 * the way.
 */
#include <gmock/gmock.h>

#include "app/services/novrise_tresk_config.h"
#include "data/user/tresk_user.h"
#include "platform/base/clock.h"
#include "progression/missions/milestones_util.h"
#include "progression/missions/missions_install.h"
#include "progression/progression_operations.h"
#include "store/prizes/prizes_install.h"
#include "support/game/signed_in_test.h"
#include "support/journey/first_run.h"

namespace tresk::progression {
namespace {

constexpr int kWon = 1, kLost = 2;
// The ladder's name followed by the suffix of its round; the event and its milestones both go by
// this id.
constexpr char kRound[] = "ferragosto_20250303";

/// The week's event serves a ladder of two missions at its table.
class LadderOperations : public SignedInTest {
 protected:
  // Written in the constructor, so the files are in place before SetUp starts the app that reads
  // them.
  LadderOperations() {
    // The adventure's season of these weeks would serve its ladder in the event's place.
    server.WriteConfig(kAdventureFile, AdventureSchedule(false));
    server.WriteConfig("milestone_ladder_ferragosto.json", R"({
      "type": "milestoneLadder", "name": "ferragosto", "serverOnly": true, "content": {
        "tableId": "Table_SE",
        "milestones": [
          {"target": 10, "prizes": [{"type": "Coins", "value": 700}], "mission": {
            "_id": "win2", "attempts": 2, "minAttemptsToRetry": 2,
            "objective": {"subject": "wins", "threshold": 2}}},
          {"target": 20, "prizes": [{"type": "Coins", "value": 300}], "mission": {
            "_id": "play3", "attempts": 3, "objective": {"subject": "matches", "threshold": 3}}}
        ]}})");
  }
  void SetUp() override {
    Clock::SetUtcTicks(Utc("2025-03-05T10:00:00Z").Ticks());
    SignedInTest::SetUp();
    StartSignedIn(
        {[](AppBuilder& app) { ServiceLocator::AddService<app::Novrise_TreskConfig>(app); },
         store::InstallPrizes, InstallMissions});
    me = SignIn("this-device");
    Rpc(me, "SE_JoinEvent", Json::Object({{"eventId", kRound}}).ToString());
  }
  // Each match gets an id of its own: m1, m2 and so on. A failed ASSERT leaves only this method,
  // not the test that called it.
  void Play(int result) {
    const std::string matchId = Format("m{0}", ++matches);
    ASSERT_TRUE(StartMatch(me, "Table_SE", matchId));
    EndMatch(me, "Table_SE", matchId, result);
  }

  Ref<TestUser> me;
  int matches = 0;
};
TRESK_OVER_BOTH_TRANSPORTS(LadderOperations);

TEST_P(LadderOperations, TheDevicesCallsFollowAMissionFromItsLastAttemptToItsPrize) {
  EXPECT_EQ(MilestonesUtil::Data().milestonesId, kRound) << "the open-app's section";
  const Milestones ladder = Await(GetMilestones(kRound));
  ASSERT_EQ(ladder.milestones.Count(), 2);
  ASSERT_TRUE(ladder.milestones[0].mission);
  EXPECT_EQ(ladder.milestones[0].mission->_id, "win2");
  ASSERT_EQ(ladder.totalPrizes.Count(), 1) << "the coins of both, summed";

  // The mission allows two attempts and needs two wins, so two losses use it up and open the
  // retry. The retry sets the attempts back to 0, and a second one is then refused with 409.
  Play(kLost);
  Play(kLost);
  EXPECT_EQ(Await(GetMissionProgress("win2")).GetAvailableAttempts(*ladder.milestones[0].mission),
            0);
  const MissionUserData retried = Await(RetryMission("win2"));
  EXPECT_EQ(retried.retries, 1);
  EXPECT_EQ(retried.attempts, 0);
  EXPECT_EQ(StatusOf(RetryMission("win2")), 409) << "its try goes on";

  Play(kWon);
  Play(kWon);
  StepSeconds(1);
  EXPECT_EQ(Me()->Milestone(), 10) << "the record's progress, pushed";
  const MilestoneUserData progress = Await(GetMilestoneProgress(kRound));
  EXPECT_EQ(progress.nextMilestone, 1);
  EXPECT_TRUE(progress.CanRedeemLatestMilestone());

  // Read just before redeeming, so that the difference is the prize alone: 700, once, although it
  // is asked for twice.
  const int64_t coins = Me()->Coins();
  const auto redeemed = Await(RedeemMilestone(kRound, 0));
  EXPECT_TRUE(redeemed.Redeemed);
  EXPECT_EQ(redeemed.Data.lastRedeemed, 1);
  EXPECT_FALSE(Await(RedeemMilestone(kRound, 0)).Redeemed) << "paid once";
  StepSeconds(1);
  EXPECT_EQ(Me()->Coins(), coins + 700);
  EXPECT_FALSE(Await(RedeemMissionConsolationPrize("play3")).Redeemed);
}

}  // namespace
}  // namespace tresk::progression
