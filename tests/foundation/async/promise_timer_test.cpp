/*
 * Drives a promise timer by hand: time passes when a test calls Update, by the amount it gives.
 * Waits settle inside that call, so their states can be read straight after it.
 */
#include "foundation/async/promise_timer.h"

#include "support/runtime_test.h"

namespace tresk {
namespace {

using testing::ElementsAre;
using testing::Pair;
using enum PromiseState;

class PromiseTimerTest : public RuntimeTest {
 protected:
  const Ref<IPromiseTimer> timer = MakeRef<PromiseTimer>();
};

TEST_F(PromiseTimerTest, AWaitEndsWithTheFirstUpdateThatReachesItsTime) {
  const Promise<> none = timer->WaitFor(0), second = timer->WaitFor(1);
  // Even a wait of no length needs an update to end it, and an update of 0 is enough.
  EXPECT_EQ(none.State(), Pending);
  timer->Update(0);
  EXPECT_EQ(none.State(), Fulfilled);
  timer->Update(0.5f);
  EXPECT_EQ(second.State(), Pending);
  timer->Update(0.5f);
  EXPECT_EQ(second.State(), Fulfilled);
}

TEST_F(PromiseTimerTest, ItStillCountsFramesAfterWeeks) {
  // At 2,000,000 a float moves in steps of 0.125, so a float total would swallow each 1/60 s added
  // to it. The 61st frame leaves room for rounding.
  timer->Update(2e6f);
  const Promise<> wait = timer->WaitFor(1);
  for (int frame = 0; frame < 61; ++frame) timer->Update(1 / 60.f);
  EXPECT_EQ(wait.State(), Fulfilled);
}

TEST_F(PromiseTimerTest, APredicateSeesItsOwnTimesAndFailsOnlyItsOwnWait) {
  // These 9 s must not show in the predicate, whose times count from the start of its own wait: 1,
  // then 1 + 2 = 3. It returns false on that second call, so the third update does not ask it.
  timer->Update(9);
  List<std::pair<float, float>> seen;
  const Promise<> broken = timer->WaitUntil([]() -> bool { throw Error("predicate"); });
  const Promise<> missing = timer->WaitUntil(nullptr);
  const Promise<> wait = timer->WaitWhile(this, [&](TimeData time) {
    seen.Add({time.elapsedTime, time.deltaTime});
    return seen.Count() < 2;
  });
  for (const float delta : {1.f, 2.f, 3.f}) timer->Update(delta);
  EXPECT_THAT(seen, ElementsAre(Pair(1, 1), Pair(3, 2)));
  EXPECT_EQ(wait.State(), Fulfilled);
  EXPECT_EQ(broken.RejectedReason().Message(), "predicate");
  EXPECT_TRUE(missing.RejectedReason().Is<NullReferenceError>());
}

TEST_F(PromiseTimerTest, WaitsEndInOrderAndOneMadeDuringThePassJoinsIt) {
  List<int> order;
  timer->WaitFor(2).Then(this, [&] {
    order.Add(1);
    // This wait joins the running pass behind the one that adds 2. The next wait starts counting
    // now, with none of its 1 s passed, so 4 does not appear.
    timer->WaitFor(0).Then(this, [&] { order.Add(3); });
    timer->WaitFor(1).Then(this, [&] { order.Add(4); });
  });
  timer->WaitFor(1).Then(this, [&] { order.Add(2); });
  timer->Update(5);
  EXPECT_THAT(order, ElementsAre(1, 2, 3));
}

TEST_F(PromiseTimerTest, TimeoutCancelsOnlyTheLateOperation) {
  const PromiseResolutionSource<> quick, late;
  const Promise<> first = timer->Timeout(quick.Promise(), TimeSpan::FromSeconds(1));
  const Promise<> second = timer->Timeout(late.Promise(), TimeSpan::FromSeconds(1));
  quick.Fulfill();
  timer->Update(1);
  EXPECT_EQ(first.State(), Fulfilled);
  EXPECT_TRUE(second.RejectedReason().Is<CancelledError>());
}

TEST_F(PromiseTimerTest, AHardResetTakesTheWaitsOfDestroyedOwnersOffTheTimer) {
  struct Screen : RefCounted {};
  auto screen = MakeRef<Screen>();
  int asked = 0;
  // The predicate stays false, so the wait cannot end by itself. It is still asked once after its
  // owner is destroyed, until the drop takes it off.
  timer->WaitUntil(screen, [&] { return ++asked < 0; });
  screen->MarkDestroyed();
  screen.Reset();
  timer->Update(1);
  Runtime::DropWaitsOfDestroyedOwners();
  timer->Update(1);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Runtime::WaitCount(), 0);
}

}  // namespace
}  // namespace tresk
