/*
 * Checks how promises are chained, joined, raced, timed out and retried, with the outcomes set by
 * hand. Start notes the index and hands out the promise of that source, so a test can see what has
 * begun and settle the sources in the order it needs. No frames are stepped: blocks run inside
 * Fulfill and Reject, so the expectations can follow directly.
 */
#include "foundation/async/promise.h"
#include "foundation/async/retry_config.h"
#include "support/runtime_test.h"

namespace tresk {
namespace {

using testing::ElementsAre;
using enum PromiseState;

class PromiseCombinatorsTest : public RuntimeTest {
 protected:
  Promise<int> Start(int index) {
    started.Add(index);
    return sources[index].Promise();
  }
  PromiseFactory Factory(int index) {
    return {this, [this, index] { return Start(index); }};
  }
  // The count is read before Start adds to it, so calls take sources 0, 1 and 2 in turn. A fourth
  // call would index past the array.
  Promise<int> StartNext() { return Start(started.Count()); }

  const ErrorPtr failure = InvalidOperationError("failure");
  std::array<PromiseResolutionSource<int>, 3> sources;
  List<int> started;
};

TEST_F(PromiseCombinatorsTest, NothingToDoIsDoneAtOnce) {
  EXPECT_EQ(Promise<>::Sequence({}).State(), Fulfilled);
  EXPECT_EQ(Promise<>::Parallel({}).State(), Fulfilled);
  EXPECT_TRUE(Promise<>::All<int>({}).Result().IsEmpty());
}

TEST_F(PromiseCombinatorsTest, SequenceStartsEachAfterTheLastAndStopsAtARejection) {
  const Promise<> all =
      ForEachAsync(List<int>{0, 1, 2}, this, [this](int index) { return Start(index); });
  EXPECT_THAT(started, ElementsAre(0));
  sources[0].Fulfill(0);
  // Source 1 was started inside the Fulfill above. Its rejection ends the sequence, so index 2 is
  // not started.
  sources[1].Reject(failure);
  EXPECT_THAT(started, ElementsAre(0, 1));
  EXPECT_EQ(all.RejectedReason(), failure);
}

TEST_F(PromiseCombinatorsTest, ParallelStartsAllAndWaitsForTheLast) {
  const Promise<> all = Promise<>::Parallel({Factory(0), Factory(1)});
  EXPECT_THAT(started, ElementsAre(0, 1));
  sources[1].Fulfill(0);
  EXPECT_EQ(all.State(), Pending);
  sources[0].Fulfill(0);
  EXPECT_EQ(all.State(), Fulfilled);
}

TEST_F(PromiseCombinatorsTest, AFactoryThatThrowsEndsParallel) {
  // The factories are called in order, so the throw in the second keeps the third from starting
  // and rejects the whole, whatever becomes of source 0.
  const Promise<> all = Promise<>::Parallel(
      {Factory(0), {this, [&]() -> Promise<> { failure.Throw(); }}, Factory(2)});
  sources[0].Fulfill(0);
  EXPECT_THAT(started, ElementsAre(0));
  EXPECT_EQ(all.RejectedReason(), failure);
}

TEST_F(PromiseCombinatorsTest, AllKeepsTheOrderAndFailsWithTheFirstRejection) {
  const auto values = Promise<>::All<int>({Start(0), Start(1)});
  // Promises with and without a value can be mixed in this form. Source 2 rejects the whole while
  // source 0 is still pending.
  const Promise<> mixed = Promise<>::All(Start(0), Promise<>::Fulfilled(), Start(2));
  sources[2].Reject(failure);
  EXPECT_EQ(mixed.RejectedReason(), failure);
  // Source 1 answers first, yet the values come out by position: 10, then 20.
  sources[1].Fulfill(20);
  sources[0].Fulfill(10);
  EXPECT_THAT(values.Result(), ElementsAre(10, 20));
  EXPECT_TRUE(Promise<>::All({Promise<>()}).RejectedReason().Is<NullReferenceError>());
}

TEST_F(PromiseCombinatorsTest, AnyIsARace) {
  const auto lost = Promise<>::Any<int>({Start(0), Start(2)});
  // A rejection can win the race too. Source 2 settles first, so fulfilling source 0 later changes
  // nothing.
  sources[2].Reject(failure);
  sources[1].Fulfill(1);
  sources[0].Fulfill(0);
  EXPECT_EQ(lost.RejectedReason(), failure);
  // Both are settled by now, so the earlier in the list wins. The result is the winning promise
  // itself, not its value.
  EXPECT_EQ(Promise<>::Any<int>({Start(0), Start(1)}).Result(), Start(0));
}

TEST_F(PromiseCombinatorsTest, DoAndValidateNeverThrow) {
  EXPECT_EQ(Promise<>::Do([&] { return Start(0); }), Start(0));
  EXPECT_EQ(Promise<>::Do([&]() -> Promise<> { failure.Throw(); }).RejectedReason(), failure);
  EXPECT_EQ(Promise<>::Validate([] { return 3; }).Result(), 3);
  EXPECT_EQ(Promise<>::Validate([&] { failure.Throw(); }).RejectedReason(), failure);
}

TEST_F(PromiseCombinatorsTest, TimeoutFailsOnlyIfItComesFirst) {
  const auto done = Promise<>::Fulfilled();
  // Both sides are settled before the call, and then the operation wins over the timeout.
  EXPECT_EQ(Promise<int>::Fulfilled(1).Timeout(done).Result(), 1);
  const ErrorPtr late = Start(0).Timeout(done).RejectedReason();
  EXPECT_TRUE(late.Is<CancelledByTimeoutError>());
  // Still a call-off, and logged as one.
  EXPECT_TRUE(late.Is<CancelledError>());
  EXPECT_EQ(late.ToString(), "CancelledError: timeout");
  EXPECT_EQ(Start(0).Timeout(Promise<>::Rejected(failure)).RejectedReason(), failure);
}

TEST_F(PromiseCombinatorsTest, RetryReportsEachFailureButTheLast) {
  List<std::string> told;
  const Promise<int> result = Promise<>::Retry(
      this, [this] { return StartNext(); }, 3,
      [&](const ErrorPtr& error) { told.Add(error.Message()); });
  sources[0].Reject(Error("a"));
  sources[1].Reject(Error("b"));
  sources[2].Reject(failure);
  // No attempt follows the third failure, so it becomes the result and is not passed to the
  // callback.
  EXPECT_THAT(told, ElementsAre("a", "b"));
  EXPECT_EQ(result.RejectedReason(), failure);
}

TEST_F(PromiseCombinatorsTest, RetryWaitsForTheDelayAndGivesTheFirstSuccess) {
  const PromiseResolutionSource<> pause;
  List<int> left;
  const Promise<int> result = Promise<>::Retry(
      this, [this] { return StartNext(); }, 3,
      [&](int attemptsLeft, const ErrorPtr&) {
        left.Add(attemptsLeft);
        return pause.Promise();
      });
  sources[0].Reject(failure);
  EXPECT_EQ(started.Count(), 1);
  pause.Fulfill();
  sources[1].Fulfill(8);
  // The first of three attempts has failed, so the callback is told that 2 are left.
  EXPECT_THAT(left, ElementsAre(2));
  EXPECT_EQ(result.Result(), 8);
}

TEST_F(PromiseCombinatorsTest, RetryEndsOnBadArgumentsAThrowOrAFailedDelay) {
  int calls = 0;
  const auto failing = [&] { return ++calls, Promise<>::Rejected(Error()); };
  const auto throwing = [&]() -> Promise<> { ++calls, failure.Throw(); };
  const auto refuse = [&](int, const ErrorPtr&) { return Promise<>::Rejected(failure); };
  EXPECT_EQ(Promise<>::Retry(this, failing, 0).RejectedReason().Message(), "must be greter than 0");
  // Both arguments are bad here, and the absent factory is reported ahead of the count.
  EXPECT_TRUE(Promise<>::Retry(this, PromiseFactory(), 0).RejectedReason().Is<ArgumentNullError>());
  EXPECT_EQ(Promise<>::Retry(this, throwing, 5).RejectedReason(), failure);
  EXPECT_EQ(Promise<>::Retry(this, failing, 5, refuse).RejectedReason(), failure);
  // One call came from the throwing factory, which is not tried again despite its five attempts,
  // and one from the failing factory whose delay was refused. The retry with a count of 0 added
  // none. Five full attempts then bring the count to 7.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Promise<>::Retry(this, failing, 5).State(), Rejected);
  EXPECT_EQ(calls, 7);
  EXPECT_EQ(RetryConfig({3, TimeSpan(0, 0, 2)}).ToString(),
            "[RetryConfig: MaxAttempts=3, Delay=00:00:02]");
}

}  // namespace
}  // namespace tresk
