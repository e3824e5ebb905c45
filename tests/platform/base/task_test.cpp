/*
 * Checks tasks, the coroutines that await them, and the clock, delays, cancellation and background
 * jobs that complete them. Tests complete a task by hand through its source or let time pass with
 * Step, which runs frames of a sixtieth of a second. Since time moves only as a test asks, the
 * exact frame in which a wait ends can be checked. Errors that nobody awaits go to the log, where
 * a test has to take them.
 */
#include "platform/base/task.h"

#include <limits>

#include "platform/base/background.h"
#include "platform/base/beat.h"
#include "platform/base/clock.h"
#include "platform/base/delay.h"
#include "support/runtime_test.h"

namespace tresk {
namespace {

using TaskTest = RuntimeTest;
using testing::ElementsAre;

// A minimal link for chains: it passes on a value plus one, and a failure or cancellation through
// its own task.
Task<int> PlusOne(Task<int> source) { co_return co_await source + 1; }

TEST_F(TaskTest, ResumesInsideTheCallThatCompletesAndTheFirstOutcomeStands) {
  const TaskCompletionSource<int> source;
  const Task<int> sum = PlusOne(source.GetTask());
  EXPECT_FALSE(sum.IsCompleted());
  // Asking early throws instead of blocking, as the same thread would have to complete the task.
  EXPECT_THROW(sum.Result(), InvalidOperationError);

  // The waiting coroutine runs to its end inside this call, so the sum is ready without a frame in
  // between.
  EXPECT_TRUE(source.TrySetResult(6));
  EXPECT_FALSE(source.TrySetResult(9));
  EXPECT_FALSE(source.TrySetError(TimeoutError()));
  EXPECT_EQ(sum.Result(), 7);
}

TEST_F(TaskTest, AFailureTravelsAsTheVeryObjectEvenWhenThereIsNone) {
  const ErrorPtr error = TimeoutError();
  // Equality here means the same error object, not a copy, after two coroutines.
  EXPECT_EQ(PlusOne(PlusOne(Task<int>::FromError(error))).Error(), error);

  // A failure without an error object still counts as a failure and must not pass for success.
  const Task<int> empty = PlusOne(Task<int>::FromError(nullptr));
  EXPECT_TRUE(empty.IsFaulted());
  EXPECT_FALSE(empty.Error());

  EXPECT_TRUE(PlusOne(Task<int>::Cancelled()).IsCancelled());
  // Awaiting an empty task fails the coroutine's own task; the caller gets no exception.
  EXPECT_TRUE(PlusOne({}).Error().Is<NullReferenceError>());
}

TEST_F(TaskTest, SettledGivesTheValueOrTheError) {
  const auto describe = [](Task<int> task) -> Task<std::string> {
    // The outcome holds the value or the error, so a failed task does not throw here.
    const auto outcome = co_await Settled(task);
    co_return outcome ? std::to_string(outcome.Value()) : outcome.Error().Message();
  };
  EXPECT_EQ(describe(Task<int>::FromResult(3)).Result(), "3");
  EXPECT_EQ(describe(Task<int>::FromError(Error("no"))).Result(), "no");
}

TEST_F(TaskTest, AValueThatCannotBeCopiedIsMovedOut) {
  const auto make = []() -> Task<std::unique_ptr<int>> { co_return std::make_unique<int>(4); };
  EXPECT_EQ(*make().Result(), 4);
}

TEST_F(TaskTest, NoLengthOfChainOverflowsTheStack) {
  constexpr int kSteps = 30'000;
  const auto loop = []() -> Task<int> {
    int sum = 0;
    // Each awaited task is already complete, so resuming through nested calls would add stack with
    // every round.
    for (int i = 0; i < kSteps; ++i) sum += co_await Task<int>::FromResult(1);
    co_return sum;
  };
  EXPECT_EQ(loop().Result(), kSteps);

  // The long chain ends in both ways, by completion and by losing its source. Either would
  // overflow if each link ended the next through a nested call.
  for (const bool completes : {true, false}) {
    TaskCompletionSource<int> source;
    Task<int> last = source.GetTask();
    for (int i = 0; i < kSteps; ++i) last = PlusOne(last);
    if (completes) source.TrySetResult(0);
    // This drops the last source. A chain still waiting can no longer be answered, so its
    // coroutines are destroyed and its last task stays incomplete.
    source = {};
    EXPECT_EQ(last.IsCompleted(), completes);
    EXPECT_EQ(Runtime::WaitCount(), 0);
  }
}

TEST_F(TaskTest, ForgetLogsAFailureButNoCancellation) {
  const TaskCompletionSource<> source;
  source.GetTask().Forget();
  Task<>::Cancelled().Forget();
  source.TrySetError(Error("lost"));
  EXPECT_TRUE(TakeError("lost"));
}

TEST_F(TaskTest, ThenCatchAndFinally) {
  // The block returns a task, and the result is a plain Task<int> rather than a task in a task: 2
  // becomes 3 here and 6 below.
  const auto twice =
      Task<int>::FromResult(2).Then([](int n) { return PlusOne(Task<int>::FromResult(n)); });
  EXPECT_EQ(twice.Then([](int n) { return 2 * n; }).Result(), 6);
  EXPECT_TRUE(Task<>::FromError(Error()).Catch([] {}).IsCompletedSuccessfully());

  int runs = 0;
  const auto failing = [&] {
    ++runs;
    throw Error("block");
  };
  EXPECT_EQ(Task<>::Completed().Finally(this, failing).Error().Message(), "block");
  // An error thrown by the final block replaces the one from the source; a block that ends quietly
  // leaves the source's error in place.
  EXPECT_EQ(Task<>::FromError(Error("source")).Finally(this, failing).Error().Message(), "block");
  EXPECT_EQ(Task<>::FromError(Error("source")).Finally([] {}).Error().Message(), "source");
  EXPECT_EQ(runs, 2);
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskAndKeepsTheirOrder) {
  const TaskCompletionSource<int> a, b, c;
  const auto values = WhenAll(List<Task<int>>{a.GetTask(), b.GetTask()});
  const Task<> failing = WhenAll(c.GetTask(), a.GetTask(), Task<>::Completed());
  c.TrySetError(Error("c"));
  b.TrySetResult(2);
  EXPECT_FALSE(values.IsCompleted());
  // One failure does not end the wait early, as a is still open.
  EXPECT_FALSE(failing.IsCompleted());

  a.TrySetResult(1);
  // The values follow the order of the list, although b ended first.
  EXPECT_THAT(values.Result(), ElementsAre(1, 2));
  EXPECT_EQ(failing.Error().Message(), "c");
  EXPECT_TRUE(WhenAll(List<Task<>>()).IsCompleted());
}

TEST_F(TaskTest, WhenAnyNamesTheFirstToEnd) {
  const TaskCompletionSource<> slow;
  const Task<int> first = WhenAny(slow.GetTask(), Delay(1));
  StepSeconds(1);
  EXPECT_EQ(first.Result(), 1);
  // The result is an index, and a cancelled task counts as ended.
  EXPECT_EQ(WhenAny(slow.GetTask(), Task<>::Cancelled()).Result(), 1);
}

TEST_F(TaskTest, GameTimeFollowsTheScaleAndRealTimeDoesNot) {
  // At half speed a game second takes 120 frames and a real one 60, which the steps below approach
  // to the last frame.
  Clock::SetTimeScale(0.5f);
  const Task<> game = Delay(1), real = DelayRealTime(1), none = Delay(0);
  // Even a delay of zero waits for a frame.
  EXPECT_FALSE(none.IsCompleted());
  Step(59);
  EXPECT_TRUE(none.IsCompleted());
  EXPECT_FALSE(real.IsCompleted());
  Step();
  EXPECT_TRUE(real.IsCompleted());
  Step(59);
  EXPECT_FALSE(game.IsCompleted());
  Step();
  EXPECT_TRUE(game.IsCompleted());
}

TEST_F(TaskTest, AJumpPassesRealTimeAndTheDateOnly) {
  const auto date = Clock::UtcTicks();
  const Task<> game = Delay(5), real = DelayRealTime(TimeSpan::FromDays(7));
  Clock::Jump(TimeSpan::FromDays(7));
  EXPECT_EQ(Clock::UtcTicks() - date, 7 * TimeSpan::kTicksPerDay);
  // The jump moves the time, but the wait ends in the next frame.
  Step();
  EXPECT_TRUE(real.IsCompleted());
  EXPECT_FALSE(game.IsCompleted());
}

TEST_F(TaskTest, ALoopThatSleepsKnowsWhenTheNextDelayIsDueAndTimeGoesOnMeanwhile) {
  EXPECT_EQ(detail::SecondsUntilNextDelay(), std::numeric_limits<double>::infinity());
  Clock::SetTimeScale(0.5f);
  const Task<> game = Delay(1), real = DelayRealTime(3);
  // One game second at half speed is two real ones, nearer than the three of the other delay.
  EXPECT_DOUBLE_EQ(detail::SecondsUntilNextDelay(), 2);
  Clock::Pass(1.5);
  EXPECT_DOUBLE_EQ(detail::SecondsUntilNextDelay(), 0.5);
  Clock::Pass(0.5);
  Step();
  // The two seconds passed outside frames do not swell the frame: its length stays a sixtieth,
  // halved by the scale.
  EXPECT_NEAR(Clock::DeltaTime(), 0.5 / 60, 1e-6);
  EXPECT_TRUE(game.IsCompleted());
  EXPECT_FALSE(real.IsCompleted());
  const Task<> frame = NextFrame();
  EXPECT_EQ(detail::SecondsUntilNextDelay(), 0);
  Clock::SetTimeScale(0);
  Step();
  EXPECT_TRUE(frame.IsCompleted());
  // With time stopped, just the real delay counts: of its three seconds two were passed and two
  // frames have run.
  EXPECT_NEAR(detail::SecondsUntilNextDelay(), 1 - 2.0 / 60, 1e-6);
}

TEST_F(TaskTest, WaitsOnOneBeatEndInTheSameFrameWheneverTheyBegan) {
  List<std::int64_t> quarters;
  List<std::int64_t> halves;
  // The waits begin off the beat on purpose. The first starts in frame 1 and ends in 15, not 16;
  // the half started in frame 5 ends in 30, not 35.
  Step();
  // A quarter of a second is 15 frames: one that waits twice ends with one that waits a half.
  DelayToBeat(0.25)
      .Then(this,
            [&] {
              quarters.Add(Clock::FrameCount());
              DelayToBeat(0.25).Then(this, [&] { quarters.Add(Clock::FrameCount()); }).Forget();
            })
      .Forget();
  Step(4);
  DelayToBeat(0.5).Then(this, [&] { halves.Add(Clock::FrameCount()); }).Forget();
  Step(40);
  EXPECT_THAT(quarters, ElementsAre(15, 30));
  EXPECT_THAT(halves, ElementsAre(30));
}

TEST_F(TaskTest, WorkSetDuringAFrameWaitsForTheNext) {
  List<std::int64_t> frames;
  const auto note = [&] { frames.Add(Clock::FrameCount()); };
  Clock::Post(this, [&] {
    note();
    // Both pieces of work set here run in frame 2, not in the frame that is under way, and the
    // error thrown afterwards does not undo them.
    Clock::Post(this, note);
    Delay(0).Then(this, note).Forget();
    throw Error("posted");
  });
  Step(3);
  EXPECT_THAT(frames, ElementsAre(1, 2, 2));
  EXPECT_TRUE(TakeError("posted"));
}

TEST_F(TaskTest, CancellingEndsTheWaitsThatHoldTheToken) {
  const CancellationTokenSource source;
  // The linked source is a temporary, so the token must still be cancelled after that object is
  // gone.
  const CancellationToken token = CancellationTokenSource::Linked(source.Token()).Token();
  const TaskCompletionSource<int> never;
  const List<Task<>> waits = {Delay(9, token), PollUntil([] { return false; }, token),
                              WithCancellation(never.GetTask(), token)};
  source.CancelAfter(TimeSpan::FromSeconds(1));
  Step(59);
  EXPECT_FALSE(waits.Any(&Task<>::IsCompleted));
  Step();
  EXPECT_TRUE(waits.All(&Task<>::IsCancelled));
  // The error carries the token that the wait was given, not that of the source behind it.
  EXPECT_EQ(waits[0].Error().As<TaskCancelledError>()->Token(), token);
  // A token that is already cancelled ends a new wait at once.
  EXPECT_TRUE(Delay(1, token).IsCancelled());
}

TEST_F(TaskTest, PollUntilAsksOnceAFrame) {
  int asked = 0;
  const Task<> third = PollUntil(this, [&] { return ++asked == 3; });
  const Task<> broken = PollUntil([]() -> bool { throw Error("condition"); });
  Step(5);
  // Five frames pass, but the asking stops with the first true answer.
  EXPECT_EQ(asked, 3);
  EXPECT_TRUE(third.IsCompletedSuccessfully());
  EXPECT_EQ(broken.Error().Message(), "condition");
}

TEST_F(TaskTest, WithTimeoutFailsOnlyTheLateOperation) {
  const TaskCompletionSource<int> quick, late;
  const auto first = WithTimeout(quick.GetTask(), TimeSpan::FromSeconds(1));
  const auto second = WithTimeout(late.GetTask(), TimeSpan::FromSeconds(1));
  quick.TrySetResult(1);
  // The limit passes for both, and the operation that ended before it keeps its result.
  StepSeconds(1);
  EXPECT_EQ(first.Result(), 1);
  EXPECT_TRUE(second.Error().Is<TimeoutError>());
}

TEST_F(TaskTest, BackgroundJobsEndInTheNextFrameWithTheSameNumbersInEveryRun) {
  const auto run = [this] {
    RestartRuntime();
    List<int> drawn;
    for (int i = 0; i < 8; ++i) {
      Background::Run([](Random& random) {
        // Mixing the job's own generator with the shared one makes a difference in either show up
        // in the result.
        return random.Next() ^ Random::Shared().Next();
      }).Then(this, [&](int number) {
          drawn.Add(number);
        }).Forget();
    }
    Background::WaitUntilIdle();
    // The jobs are done, but their results are handed over in the next frame, not from the worker.
    EXPECT_TRUE(drawn.IsEmpty());
    Step();
    return drawn;
  };
  const List<int> first = run();
  EXPECT_EQ(first.Distinct().Count(), 8);
  // The lists are compared in order, so neither the numbers nor the order of delivery may depend
  // on thread timing.
  EXPECT_EQ(run(), first);
}

TEST_F(TaskTest, AJobWithoutChanceLeavesTheGamesDrawsAlone) {
  const auto nextDraw = [this](bool withJob) {
    RestartRuntime();
    // Both runs start from the same seed, so a single draw taken for the job would change the next
    // bits.
    Random::Shared() = Random(7);
    if (withJob) Background::RunWithoutChance([] {}).Forget();
    Step();
    return Random::Shared().NextBits();
  };
  EXPECT_EQ(nextDraw(true), nextDraw(false));
}

TEST_F(TaskTest, AHeldJobIsLateAndAFailingOneFailsItsTask) {
  Background::Hold();
  const Task<> job = Background::Run([] { throw TimeoutError(); });
  // While jobs are held, frames pass without the result; after the release the error arrives in
  // one frame.
  Step(3);
  EXPECT_FALSE(job.IsCompleted());
  Background::Release();
  Step();
  EXPECT_TRUE(job.Error().Is<TimeoutError>());
}

}  // namespace
}  // namespace tresk
