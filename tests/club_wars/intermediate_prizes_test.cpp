/*
 * Runs the steps that redeem a rung, restart a ladder and unlock its paid track against a war made
 * of lambdas, which answer from the fixture's fields and count each call there. A test sets the
 * ladder, the answer or the refusal, runs a step, then reads the promise's state and the counters.
 * A second fixture runs the restart with navigation in place, to see whether the player is left
 * with the warning popup, a toast or neither.
 */
#include "club_wars/intermediate_prizes/intermediate_prizes.h"

#include "cloud/records/reward_records.h"
#include "club_wars/intermediate_prizes/intermediate_prize_screens.h"
#include "navigation/screens.h"
#include "platform/engine/scene/scenes.h"
#include "platform/net/api_errors.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "support/engine/engine_test.h"
#include "support/game/navigation_test.h"
#include "support/game/offline_data.h"
#include "ui/time/app_clock.h"
#include "ui/toast/toast.h"

namespace tresk::club_wars {
namespace {

using Answer = cloud::RewardRedeemResponse<List<Json>>;

/// A war whose calls answer at once and count themselves.
class WarLadderTest : public EngineTest {
 public:
  // The lambdas hold the fixture and read its fields when called, so a change to `answer`,
  // `ladder` or `refusal` also reaches a war built earlier. The war must not outlive the fixture.
  WarLadder War() {
    return {.load = [this] { return Promise<Optional<IntermediatePrizes>>::Fulfilled(ladder); },
            .redeem =
                [this](int minVictories, bool iap) {
                  // Noted before the answer is given, so a refused call is on the list too: the
                  // paid rung at 3 victories becomes "iap3", the free one at 5 "free5".
                  redeemed.Add(Format("{0}{1}", iap ? "iap" : "free", minVictories));
                  return Promise<Answer>::Fulfilled(answer);
                },
            .reload = [this] { return Counted(reloads); },
            .restart = [this] { return Counted(restarts); },
            .unlockPaidTrack =
                [this] {
                  // Counted before the refusal is looked at: the number is of calls made, not of
                  // tracks unlocked.
                  ++unlocks;
                  return refusal
                             ? Promise<>::Rejected(net::ApiResponseException(refusal, "refused"))
                             : Promise<>::Fulfilled();
                },
            .restartPurchasable = "war_restart",
            .restartItem = "war.restart",
            .paidTrackPurchasable = "war_paid_track",
            .paidTrackItem = "war.paidTrack",
            .freePrizeId = "war_free_",
            .paidPrizeId = "war_paid_",
            .prizeType = "war"};
  }
  static Promise<> Counted(int& count) {
    ++count;
    return Promise<>::Fulfilled();
  }

  OfflineData data;
  // Holds a default value, so a war has its context unless a test empties it.
  Optional<IntermediatePrizes> ladder = IntermediatePrizes();
  Answer answer;
  List<std::string> redeemed;
  int reloads = 0, restarts = 0, unlocks = 0;
  /// The status with which the server refuses the paid track, or 0.
  int refusal = 0;
};

TEST_F(WarLadderTest, ARungPaysWhatTheServerAnswersAndTheWarReloadsEitherWay) {
  answer.Redeemed = true;
  // The fixture's promises are settled from the start, so the state can be read at once, with no
  // frame stepped.
  const Promise<PrizeList> paid(RedeemLadderRung(War(), 3, true));
  ASSERT_EQ(paid.State(), PromiseState::Fulfilled);
  EXPECT_EQ(redeemed, List<std::string>({"iap3"}));
  EXPECT_EQ(reloads, 1);

  answer.Redeemed = false;
  const Promise<PrizeList> refused(RedeemLadderRung(War(), 5, false));
  EXPECT_EQ(refused.State(), PromiseState::Rejected);
  EXPECT_EQ(reloads, 2) << "a refusal shows the server's ladder again";
  EXPECT_TRUE(TakeError("not redeemed"));
}

TEST_F(WarLadderTest, WithoutTheWarsContextNoStepCallsTheServer) {
  // The load still succeeds, but brings an empty optional: the steps must look inside it and not
  // only at the promise.
  ladder = {};
  EXPECT_EQ(Promise<PrizeList>(RedeemLadderRung(War(), 3, false)).State(), PromiseState::Rejected);
  EXPECT_EQ(Promise<>(RestartLadder(War())).State(), PromiseState::Rejected);
  EXPECT_EQ(Promise<>(UnlockLadderPaidTrack(War())).State(), PromiseState::Rejected);
  EXPECT_TRUE(redeemed.IsEmpty());
  // The counters only ever grow from 0, so a sum of 0 means that none of the three was called.
  EXPECT_EQ(restarts + unlocks + reloads, 0);
  // One error for each of the three rejected steps.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(TakeError("no context"));
}

// A war that went away between the status and the unlock: the server's refusal is a warning; any
// other failure of the call stays an error.
TEST_F(WarLadderTest, TheServersRefusalOfTheTrackIsAWarning) {
  // With the track already marked as bought the step goes on to the unlock call, the one that
  // `refusal` makes fail.
  ladder->intermediatePrizesIAPPurchased = true;
  refusal = 409;
  EXPECT_EQ(Promise<>(UnlockLadderPaidTrack(War())).State(), PromiseState::Rejected);
  EXPECT_EQ(Logged(LogSeverity::Warning).Count(), 1);
  // The promise is rejected for 409 and 500 alike; only the log differs, a warning for the first
  // and an error for the second.
  refusal = 500;
  EXPECT_EQ(Promise<>(UnlockLadderPaidTrack(War())).State(), PromiseState::Rejected);
  EXPECT_TRUE(TakeError("refused"));
}

TEST_F(WarLadderTest, WhatIsHeldOrAlreadyBoughtIsNotBoughtAgain) {
  // One restart item in hand, so the ladder restarts with no purchase before it.
  data.SetBalance("war.restart", 1);
  EXPECT_EQ(Promise<>(RestartLadder(War())).State(), PromiseState::Fulfilled);
  EXPECT_EQ(restarts, 1);
  ladder->intermediatePrizesIAPPurchased = true;
  EXPECT_EQ(Promise<>(UnlockLadderPaidTrack(War())).State(), PromiseState::Fulfilled);
  EXPECT_EQ(unlocks, 1);
}

/// A war whose ladder restarts at once, or fails with `failure`.
struct Restarted : RefCounted, IIntermediatePrizeHandler {
  // The calls that a restart has no business making throw, so a stray one cannot pass unseen.
  Promise<PrizeList> RedeemIntermediatePrizeFree(int) override { throw Error("not asked"); }
  Promise<PrizeList> RedeemIntermediatePrizeIAP(int) override { throw Error("not asked"); }
  Promise<> ResetIntermediatePrizes() override {
    ++resets;
    // An empty `failure` means success. The reset is counted in either case.
    return failure ? Promise<>::Rejected(failure) : Promise<>::Fulfilled();
  }
  Promise<> PurchaseIntermediatePrizeIap() override { throw Error("not asked"); }

  int resets = 0;
  ErrorPtr failure;
};

class LadderRestartTest : public NavigationTest {
 public:
  LadderRestartTest() {
    // The popup is an empty node shown without animation: only its name matters, as `Visible()`
    // reports it.
    const auto bare = [](Node node) {
      navigation::ShowWithoutAnimation(node, node.AddChild("Content"));
    };
    navigation::AddPopup(app, "Ending", bare);
  }
  // An empty `closes` stands for a war with no known end. The steps after the call give a popup or
  // toast time to appear before the test looks.
  void Restart(Optional<DateTime> closes) {
    Finish(RestartLadderUnlessClosing(*war, closes, "Ending"));
    Step(5);
  }

  Ref<Restarted> war = MakeRef<Restarted>();
};

TEST_F(LadderRestartTest, AWarAboutToEndWarnsInsteadOfRestartingItsLadder) {
  Start();
  const DateTime now = ui::AppClock()->UtcNow();
  // A minute left still allows a restart, and so does an unknown end, which makes two resets and
  // no popup. With no time left, below, the count stays at 2 and the popup opens instead.
  Restart(now + TimeSpan::FromSeconds(60));
  Restart({});
  EXPECT_EQ(war->resets, 2);
  EXPECT_EQ(Visible(), "");

  Restart(now);
  EXPECT_EQ(war->resets, 2) << "no restart in the war's last stretch";
  EXPECT_EQ(Visible(), "Ending");
}

// A restart that the store refused, having said what is lacking or that the payment was declined,
// needs no other word; any other failure is told as the connection's.
TEST_F(LadderRestartTest, OnlyAFailureThatTheStoreHasNotToldIsToastedAsTheConnections) {
  Start();
  const struct {
    ErrorPtr failure;
    bool toast;
  } cases[] = {{store::PurchaseFailedError("Not enough currency to buy war_restart"), false},
               {InvalidOperationError("Cannot connect to destination host"), true}};
  for (const auto& [failure, toast] : cases) {
    war->failure = failure;
    Restart({});
    // The toast shown stays up: the case without one comes first.
    EXPECT_EQ(static_cast<bool>(Scenes::FindComponent<ui::Toast>()), toast) << failure.Message();
  }
}

}  // namespace
}  // namespace tresk::club_wars
