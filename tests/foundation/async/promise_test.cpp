/*
 * Exercises the single promise, from its resolver through Then, Catch and Finally to its exchange
 * with tasks, callbacks and cancellation tokens. Where a test settles a source by hand, it can
 * read the result in the next statement, because blocks run at once unless a queued runner has
 * been made the default. A value that can be waited for, a trigger with cycles and the logging of
 * failed tasks are covered at the end.
 */
#include "foundation/async/promise.h"

#include "foundation/async/callback.h"
#include "foundation/async/promise_cancellation_token.h"
#include "foundation/async/task_bridge.h"
#include "foundation/async/task_utilities.h"
#include "foundation/async/unit.h"
#include "foundation/async/waitable.h"
#include "platform/base/delay.h"
#include "support/runtime_test.h"

namespace tresk {
namespace {

using testing::ElementsAre;
using enum PromiseState;

class PromiseTest : public RuntimeTest {
 protected:
  const ErrorPtr failure = InvalidOperationError("failure");
};

TEST_F(PromiseTest, TheFirstOutcomeOfAResolverStands) {
  // The first resolve settles the promise, and the second value, the reject and the throw are
  // dropped. A throw ahead of any outcome, as in the case below, becomes the rejection.
  const Promise<int> first([](auto resolve, auto reject) {
    resolve(1);
    resolve(2);
    reject(Error());
    throw Error();
  });
  EXPECT_EQ(first.Result(), 1);
  EXPECT_EQ(Promise<>([&](auto, auto) { failure.Throw(); }).RejectedReason(), failure);
}

TEST_F(PromiseTest, BlocksRunInOrderAndOneChainedMeanwhileRunsAtOnce) {
  const PromiseResolutionSource<> source;
  List<int> order;
  source.Promise().Then(this, [&] {
    order.Add(1);
    // The promise already counts as fulfilled while its blocks run, so this block runs on the
    // spot, ahead of the one that adds 2.
    source.Promise().Then(this, [&] { order.Add(3); });
  });
  source.Promise().Then(this, [&] { order.Add(2); });
  source.Fulfill();
  EXPECT_THAT(order, ElementsAre(1, 3, 2));
}

TEST_F(PromiseTest, ThenTakesEveryShapeOfBlock) {
  const PromiseResolutionSource<std::string> later;
  const auto two = Promise<int>::Fulfilled(2);
  const Promise<std::string> followed = two.Then(kNoOwner, [later] { return later.Promise(); });
  EXPECT_EQ(two.Then([](int n) { return n * 1.5; }).Result(), 3.0);
  EXPECT_EQ(two.Then([](int) {}).State(), Fulfilled);
  EXPECT_EQ(two.Then([](int n) { return Task<int>::FromResult(n); }).Result(), 2);
  EXPECT_TRUE(two.Then([] { return Promise<>(); }).RejectedReason().Is<NullReferenceError>());
  EXPECT_EQ(followed.State(), Pending);
  later.Reject(failure);
  EXPECT_EQ(followed.RejectedReason(), failure);
}

TEST_F(PromiseTest, ARejectionSkipsToTheCatchOfItsType) {
  ErrorPtr seen;
  // The error passes by Then and the catch for cancellations. The ArgumentError catch takes it, as
  // it also matches the more special ArgumentNullError. Its 2 fulfils the promise again, so the
  // last catch does not run.
  const Promise<int> recovered = Promise<int>::Rejected(ArgumentNullError("id"))
                                     .Then([](int) -> int { throw Error("skipped"); })
                                     .Catch<CancelledError>([] { return 1; })
                                     .Catch<ArgumentError>(this,
                                                           [&](const ArgumentError& error) {
                                                             seen = error;
                                                             return 2;
                                                           })
                                     .Catch([] { return 3; });
  EXPECT_EQ(recovered.Result(), 2);
  EXPECT_EQ(seen->TypeName(), "ArgumentNullError");

  const auto rejected = Promise<int>::Rejected(failure);
  EXPECT_EQ(rejected.Catch([](const ErrorPtr&) {}).State(), Fulfilled);
  EXPECT_EQ(
      rejected.Catch([](const Error&) { throw TimeoutError("new"); }).RejectedReason().Message(),
      "new");
  EXPECT_EQ(Promise<>(rejected).RejectedReason(), failure);
  // A null reason matches no typed catch, not even the one for Error, so the rejection passes
  // through.
  EXPECT_EQ(Promise<>::Rejected(nullptr).Catch<Error>([] {}).State(), Rejected);
}

TEST_F(PromiseTest, FinallyPassesTheOutcomeOnAndRunsAThrowingBlockTwice) {
  int runs = 0;
  const auto count = [&] { ++runs; };
  EXPECT_EQ(Promise<int>::Fulfilled(4).Finally(this, count).Result(), 4);
  EXPECT_EQ(Promise<>::Rejected(failure).Finally(this, count).RejectedReason(), failure);
  EXPECT_EQ(runs, 2);

  const auto throwOnce = [&] {
    // The count stands at 2, so the first run makes it 3 and throws, and the second makes it 4 and
    // returns. The promise still carries the error of the first run.
    if (++runs == 3) failure.Throw();
  };
  EXPECT_EQ(Promise<>::Fulfilled().Finally(this, throwOnce).RejectedReason(), failure);
  EXPECT_EQ(runs, 4);
}

TEST_F(PromiseTest, AQueuedRunnerHoldsBlocksButNotWhatPassesBy) {
  const Promise<> earlier = Promise<>::Fulfilled();
  const auto runner = MakeRef<AsyncPromiseCallbackRunner>();
  // The default runner is shared by later promises, so it has to be put back before the test ends.
  // The promise made above this line goes on running its blocks at once.
  PromiseCallbackRunner::SetDefaultRunner(runner);
  const Promise<> passed = Promise<>::Rejected(failure).Then([] {});
  // The promise before this has no block to run for a rejection, so it settles without the runner.
  // This catch matches and has to wait for a tick, and the same tick also runs the Then behind it.
  const Promise<> caught = passed.Catch<InvalidOperationError>([] {}).Then([] {});
  EXPECT_EQ(earlier.Then([] {}).State(), Fulfilled);
  EXPECT_EQ(passed.State(), Rejected);
  EXPECT_EQ(caught.State(), Pending);

  runner->Tick();
  EXPECT_EQ(caught.State(), Fulfilled);
  PromiseCallbackRunner::SetDefaultRunner(nullptr);
  EXPECT_TRUE(PromiseCallbackRunner::DefaultRunner().Is<SyncPromiseCallbackRunner>());
}

TEST_F(PromiseTest, PromisesAndTasksAwaitAndBecomeEachOther) {
  const PromiseResolutionSource<int> source;
  // Neither lambda captures anything: a coroutine lambda reads its captures through the closure
  // object, while parameters taken by value live in the coroutine's own frame. The awaited 7
  // becomes 8 here and 9 in the outer one.
  const auto inTask = [](Promise<int> promise) -> Task<int> { co_return co_await promise + 1; };
  const auto inPromise = [](Task<int> task) -> Promise<int> {
    co_await NextFrame();
    co_return co_await task + 1;
  };
  const Task<int> result = AsTask(inPromise(inTask(source.Promise())));
  Step();
  source.Fulfill(7);
  EXPECT_EQ(result.Result(), 9);

  EXPECT_EQ(AsTask(Promise<>::Rejected(failure)).Error(), failure);
  EXPECT_EQ(AsPromise(Task<int>::FromError(failure)).RejectedReason(), failure);
  EXPECT_TRUE(AsPromise(Task<>::Cancelled()).RejectedReason().Is<CancelledError>());
}

TEST_F(PromiseTest, ATokenIsCancelledBeforeItsWaitersRun) {
  const PromiseCancellationToken::Source source;
  const PromiseCancellationToken token = source.Token();
  // The check throws only if the token already reads as cancelled, so the rejection below proves
  // that the flag is set before the waiters run.
  const Promise<> checked =
      token.Canceled().Then(kNoOwner, [token] { token.ThrowIfCancellationRequested(); });
  EXPECT_FALSE(token.IsCancellationRequested());
  source.Cancel();
  EXPECT_EQ(checked.RejectedReason().Message(), "The operation was canceled.");

  EXPECT_EQ(PromiseCancellationToken::None().Canceled().Then([] {}).State(), Pending);
  EXPECT_EQ(Runtime::WaitCount(), 0);
}

TEST_F(PromiseTest, ACallbackOperationBecomesAPromise) {
  // The operation calls back twice. The sum settles the promise, so the failure after it is
  // dropped.
  const auto add = [&](int a, int b, const Callback<int>& done) {
    SafeInvoke(done, a + b);
    SafeInvoke(done, failure);
  };
  EXPECT_EQ(ToPromise<int>(add, 3, 4).Result(), 7);
  // When a result holds both a value and an error, the error counts.
  EXPECT_EQ(ToPromise<int>([&](auto done) { done({5, failure}); }).RejectedReason(), failure);
  SafeInvoke(Callback<int>(), TimeoutError());
  EXPECT_EQ(CallbackResult<int>(7).ToString(), "[CallbackResult: Result=7, Exception=]");
}

TEST_F(PromiseTest, Queries) {
  const auto five = Promise<int>::Fulfilled(5);
  const auto isOdd = [](int n) { return n % 2 == 1; };
  const auto tenfold = [](int n) { return Promise<int>::Fulfilled(10 * n); };
  // 5 is odd and passes, tenfold makes 50 of it, and plus adds the original 5 to give 55. In the
  // next case the filter gets 10, which is even, and rejects with a cancellation.
  EXPECT_EQ(five.Where(this, isOdd).SelectMany(this, tenfold, std::plus()).Result(), 55);
  EXPECT_TRUE(tenfold(1).Where(this, isOdd).RejectedReason().Is<CancelledError>());
  const Promise<> untyped = five.Select(this, [] { return Unit::Value; });
  EXPECT_EQ(untyped.Where(this, [] { return true; }).State(), Fulfilled);

  const PromiseResolutionSource<int> source;
  const auto read = [&] { return source.Promise().Result(); };
  EXPECT_EQ(source.Promise().ResultOrDefault(), 0);
  EXPECT_FALSE(source.Promise().ResultOrVDefault());
  EXPECT_EQ(Promise<>::Validate(read).RejectedReason().Message(),
            "cannot get result of pending promise.");
  source.Reject(failure);
  // On a rejected promise Result throws a new error that holds the reason as its inner one, so the
  // reason is not compared directly.
  EXPECT_EQ(Promise<>::Validate(read).RejectedReason()->Inner(), failure);
}

TEST_F(PromiseTest, OfTypeChecksTheRealType) {
  struct Base : RefCounted {};
  struct Derived : Base {};
  const auto cast = [](Ref<Base> value) {
    return Promise<Ref<Base>>::Fulfilled(value).OfType<Derived>();
  };
  EXPECT_TRUE(cast(MakeRef<Derived>()).Result());
  EXPECT_FALSE(cast(nullptr).Result());
  EXPECT_TRUE(cast(MakeRef<Base>()).RejectedReason().Is<InvalidCastError>());
}

TEST_F(PromiseTest, AWaitableFulfilsTheWaitersOfEachValueItTakes) {
  // Numbers in the same ten count as equal when a value is set, so setting 4 over 3 is no change
  // and the wait for 4 stays pending. WaitFor does not use this rule, or that wait would have been
  // fulfilled from the start.
  Waitable<int> level(3, [](int a, int b) { return a / 10 == b / 10; });
  const Promise<> four = level.WaitFor(4), fifteen = level.WaitFor(15);
  EXPECT_EQ(level.WaitFor(3).State(), Fulfilled);
  EXPECT_EQ(level.WaitFor(15), fifteen);
  level.SetValue(4);
  EXPECT_EQ(four.State(), Pending);
  level.SetValue(15);
  EXPECT_EQ(fifteen.State(), Fulfilled);
  EXPECT_EQ(level.WaitFor(3).State(), Pending);
}

TEST_F(PromiseTest, ATriggerStartsItsNextCycleAfterItsWaiters) {
  WaitableTrigger trigger;
  // The block runs while the old cycle is still current, so its own Wait gets the promise already
  // fulfilled. The fresh one is in place once Trigger has returned.
  const auto during = trigger.Wait().Then(this, [&] { return trigger.Wait().State(); });
  trigger.Trigger();
  EXPECT_EQ(during.Result(), Fulfilled);
  EXPECT_EQ(trigger.Wait().State(), Pending);
}

TEST_F(PromiseTest, LogErrorsReportsAllButACancellationWithoutAToken) {
  List<std::string> reported;
  const Action<ErrorPtr> logger(this, [&](ErrorPtr error) { reported.Add(error->TypeName()); });
  const CancellationTokenSource source;
  LogErrors(Task<>::Completed(), logger);
  LogErrors(Task<>::Cancelled(), logger);
  LogErrors(Task<int>::FromError(failure), logger);
  // This task is still pending when it is handed over. Its later cancellation carries a token and
  // is reported, unlike the bare cancelled task above.
  LogErrors(PlayModeTask::Delay(TimeSpan::FromSeconds(1), source.Token()), logger);
  source.Cancel();
  EXPECT_THAT(reported, ElementsAre("InvalidOperationError", "TaskCancelledError"));

  LogErrors(Task<>::FromError(failure));
  EXPECT_TRUE(TakeError("failure"));
}

}  // namespace
}  // namespace tresk
