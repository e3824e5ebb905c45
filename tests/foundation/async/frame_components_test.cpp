/*
 * Runs timers, dispatchers and schedulers in a stepped engine, where frames of 1/60 s make it
 * possible to say in which frame a wait must end. The tests queue work or start a wait, step a
 * counted number of frames and compare promise states or notes. Note is the shared probe: it makes
 * an action that adds its text to the fixture's list, which then shows what ran and in which
 * order.
 */
#include <thread>

#include "foundation/async/motra_scheduler.h"
#include "foundation/async/promise_coroutine.h"
#include "foundation/async/promise_timer.h"
#include "foundation/async/thread_dispatcher.h"
#include "foundation/async/threader.h"
#include "foundation/async/timer.h"
#include "foundation/install.h"
#include "foundation/services/service_locator.h"
#include "platform/base/clock.h"
#include "platform/engine/application/application.h"
#include "support/engine/engine_test.h"

namespace tresk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using enum PromiseState;

struct Runner : Component {};

class FrameComponentsTest : public EngineTest {
 protected:
  Action<> Note(std::string note) {
    return {this, [this, note] { notes.Add(note); }};
  }

  Handle<Timer> SpawnTimer(float duration) {
    return Spawn<Timer>([=, this](Timer& timer) {
      timer.duration = duration;
      timer.OnTimerStart.Subscribe(Note("start"));
      timer.OnTimerPause.Subscribe(Note("pause"));
      timer.OnTimerEnd.Subscribe(Note("end"));
      timer.OnStop.Subscribe(Note("stop"));
    });
  }

  List<std::string> notes;
};

TEST_F(FrameComponentsTest, TheInstalledTimerAndDispatcherWorkAlsoAfterAHardReset) {
  const std::array folders = {&foundation::Install};
  Application::Start(folders);
  Application::HardReset();
  Step();

  Clock::SetTimeScale(2);
  // At double time scale a frame counts 2/60 s, so 29 frames make 0.967 s, short of 0.99, and the
  // 30th makes 1.0. The timer is looked up after the reset, so it is the one in service from then
  // on.
  const Promise<> wait = ServiceLocator::PromiseTimer()->WaitFor(0.99f);
  ServiceLocator::ThreadDispatcher()->RunOnMainThread(Note("dispatched"));
  Step(29);
  EXPECT_EQ(wait.State(), Pending);
  Step();
  EXPECT_EQ(wait.State(), Fulfilled);
  EXPECT_THAT(notes, ElementsAre("dispatched"));
}

// A still window sleeps between frames, and the time asleep passes between them: a wait counts it
// as it counts the frames' own.
TEST_F(FrameComponentsTest, TheInstalledTimersWaitsCountTheTimeAStillWindowSleeps) {
  const std::array folders = {&foundation::Install};
  Application::Start(folders);
  Step();
  const Promise<> wait = ServiceLocator::PromiseTimer()->WaitFor(1);
  Step();
  // The stepped frames add a few hundredths of a second, so it takes these 1.5 s to carry the wait
  // past 1 s.
  Clock::Pass(1.5);
  Step();
  EXPECT_EQ(wait.State(), Fulfilled);
}

TEST_F(FrameComponentsTest, AWaitBecomesAPromiseThatStaysPendingIfItsRunnerStops) {
  const auto runner = Spawn<Runner>(), stopped = Spawn<Runner>();
  const Promise<> delay = PromiseCoroutine::ToPromise(Delay(1), runner);
  // This routine polls the first promise and may end a frame after it, which is why two steps
  // follow the 59.
  const Promise<> routine = PromiseCoroutine::ToPromise(
      runner->StartRoutine(WaitUntil([&] { return delay.State() == Fulfilled; })), runner);
  const Promise<> never = PromiseCoroutine::ToPromise(Delay(1), stopped);
  stopped->GetNode().SetActive(false);
  Step(59);
  EXPECT_EQ(delay.State(), Pending);
  Step(2);
  EXPECT_EQ(routine.State(), Fulfilled);
  EXPECT_EQ(never.State(), Pending);
}

TEST_F(FrameComponentsTest, APromiseBecomesARoutineThatLogsARejectionAndEnds) {
  // The rejection goes to the log and not into the new promise, which is fulfilled when the
  // routine ends. That takes a frame, although the inner promise was rejected from the start.
  const Promise<> ended = PromiseCoroutine::ToPromise(
      PromiseCoroutine::ToCoroutine(Promise<int>::Rejected(Error("refused"))), Spawn<Runner>());
  EXPECT_EQ(ended.State(), Pending);
  Step();
  EXPECT_EQ(ended.State(), Fulfilled);
  EXPECT_TRUE(TakeError("refused"));
}

TEST_F(FrameComponentsTest, AnInactiveSchedulerMakesOneRunnerAndDisposingCancels) {
  const auto scheduler = Spawn<MotraScheduler>();
  scheduler->GetNode().SetActive(false);
  scheduler->Schedule(TimeSpan::FromSeconds(1.5), Note("kept"));
  // Left alone, this one would be due after 60 frames, so the empty list after 89 shows that
  // disposing took it off. The other is due at frame 90, which is 1.5 s.
  scheduler->Schedule(TimeSpan::FromSeconds(1), Note("disposed"))->Dispose();
  Step(89);
  EXPECT_THAT(notes, IsEmpty());
  Step();
  EXPECT_THAT(notes, ElementsAre("kept"));
  EXPECT_THAT(Logged(LogSeverity::Warning), ElementsAre(HasSubstr("creating new game object")));
}

TEST_F(FrameComponentsTest, TheDispatcherRunsEachActionOnceWhateverTheOthersDo) {
  const auto dispatcher = Spawn<ThreadDispatcher>();
  // Joining the thread before going on makes sure that its action is first in the queue.
  std::jthread([&] { dispatcher->RunOnMainThread(Note("worker")); }).join();
  dispatcher->RunOnMainThread(this, [&] { dispatcher->RunOnMainThread(Note("nested")); })
      .Then(Note("then"));
  // The throw goes to the log and leaves this promise pending, and "behind" still runs in the same
  // frame.
  const Promise<> failed = dispatcher->RunOnMainThread([] { throw Error("action"); });
  dispatcher->RunOnMainThread(Note("behind"));
  EXPECT_THAT(notes, IsEmpty());

  Step();
  EXPECT_THAT(notes, ElementsAre("worker", "then", "behind"));
  Step(3);
  EXPECT_THAT(notes, ElementsAre("worker", "then", "behind", "nested"));
  EXPECT_EQ(failed.State(), Pending);
  EXPECT_TRUE(TakeError("action"));
}

TEST_F(FrameComponentsTest, TheThreaderKeepsWhatIsQueuedDuringABatchForTheNextFrame) {
  Spawn<Threader>();
  Threader::RunOnUIThread({this, [&] { Threader::RunOnUIThread(Note("nested")); }});
  Step();
  EXPECT_THAT(notes, IsEmpty());
  Step(2);
  EXPECT_THAT(notes, ElementsAre("nested"));
}

TEST_F(FrameComponentsTest, ATimerCountsItsFirstFrameUnlessItReadsTheClock) {
  Step();
  // It takes 30 frames to pass 0.49 s, as 29 make 0.483. With unscaledTime set, the first frame
  // adds nothing, so the end comes at the 31st.
  for (const auto& [readsClock, frames] : {std::pair(false, 30), std::pair(true, 31)}) {
    notes.Clear();
    const auto timer = SpawnTimer(0.49f);
    timer->unscaledTime = readsClock;
    timer->Play();
    Step(frames - 1);
    EXPECT_THAT(notes, ElementsAre("start"));
    Step();
    EXPECT_THAT(notes, ElementsAre("start", "end"));
  }
}

TEST_F(FrameComponentsTest, PausingEndsATimerAndStoppingDoesNot) {
  const auto timer = SpawnTimer(1);
  timer->Play();
  timer->Pause();
  Step();
  timer->Play();
  timer->Stop(true);
  timer->Stop(true);
  StepSeconds(2);
  // The pause brings an "end" as well. The second Stop adds nothing, and the two seconds stepped
  // past the 1 s duration bring no further "end".
  EXPECT_THAT(notes, ElementsAre("start", "pause", "end", "start", "stop"));
}

}  // namespace
}  // namespace tresk
