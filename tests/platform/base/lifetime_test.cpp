#include "platform/base/delay.h"
#include "platform/base/event.h"
#include "platform/base/scope_guard.h"
#include "platform/base/task.h"
#include "support/runtime_test.h"

namespace tresk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

const Static<List<std::string>> journal;

struct Label : RefCounted {
  std::string text;
};

struct IClosable {
  virtual ~IClosable() = default;
  virtual void Close() = 0;
};

struct Screen : RefCounted, IClosable {
  ~Screen() override { journal->Add("freed"); }

  void Close() override {
    label->MarkDestroyed();
    MarkDestroyed();
  }

  Task<> Show(Task<std::string> request) {
    const ScopeGuard cover([] { journal->Add("cover lifted"); });
    const std::string text = co_await request;
    journal->Add("resumed");
    Handle<Label>(label)->text = text;
  }

  /// Shows the answer's arrival on the label as it goes, whichever way it goes.
  Task<> Await(Task<std::string> request) {
    const ScopeGuard done([this] { Handle<Label>(label)->text = "done"; });
    co_await request;
  }

  Task<> WaitForOwnAnswer() {
    const TaskCompletionSource<std::string> local;
    co_await Show(WhenAny(answer.GetTask(), local.GetTask()).Then([] { return std::string(); }));
  }

  Task<> AnswerAfter(Task<> request) {
    co_await request;
    answer.TrySetResult("answered");
  }

  const Ref<Label> label = MakeRef<Label>();
  const TaskCompletionSource<std::string> answer;
};

class LifetimeTest : public RuntimeTest {
 protected:
  void CloseScreen() {
    screen->Close();
    screen.Reset();
  }

  Ref<Screen> screen = MakeRef<Screen>();
  TaskCompletionSource<std::string> request;
};

TEST_F(LifetimeTest, RefsAndHandlesAgreeOnOneObjectWhateverTheirTypes) {
  const Handle<Screen> handle = screen;
  Ref<IClosable> closable = static_cast<IClosable*>(screen.Get());
  EXPECT_EQ(closable, handle);
  EXPECT_EQ(closable.As<Screen>(), screen);
  EXPECT_FALSE(closable.As<Label>());
  EXPECT_THROW(closable.Cast<Label>(), InvalidCastError);

  CloseScreen();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(handle.Lock());
  EXPECT_THROW(handle->Close(), DestroyedObjectError);
  EXPECT_THAT(*journal, IsEmpty());

  closable.Reset();
  EXPECT_THAT(*journal, ElementsAre("freed"));
  EXPECT_THROW(closable->Close(), NullReferenceError);
  EXPECT_THROW(Handle<Screen>()->Close(), NullReferenceError);
}

TEST_F(LifetimeTest, AConstructorAndADestructorMayHandOutTheirObject) {
  struct Eager : RefCounted {
    explicit Eager(bool fail) {
      Tick().Forget();
      if (fail) throw Error();
    }
    ~Eager() override { Tick().Forget(); }
    Task<> Tick() {
      co_await NextFrame();
      journal->Add("ticked");
    }
  };
  EXPECT_THROW(MakeRef<Eager>(true), Error);
  const Handle<Eager> eager = MakeRef<Eager>(false);
  EXPECT_TRUE(eager);
  Step(2);
  EXPECT_FALSE(eager);
  EXPECT_THAT(*journal, ElementsAre("ticked"));
}

TEST_F(LifetimeTest, AClosedScreenResumesAndItsStumbleIsOnlyADebugEntry) {
  screen->Show(request.GetTask()).Forget();
  CloseScreen();
  Step();
  request.TrySetResult("late");
  EXPECT_THAT(*journal, ElementsAre("resumed", "cover lifted", "freed"));
  EXPECT_THAT(Logged(LogSeverity::Debug), SizeIs(1));
}

TEST_F(LifetimeTest, TheSameStumbleInALiveScreenIsAnError) {
  screen->Show(request.GetTask()).Forget();
  screen->label->MarkDestroyed();
  request.TrySetResult("late");
  EXPECT_TRUE(TakeError("DestroyedObjectError"));
}

// The closed screen's own guard, run as its coroutine ends or is dropped, touches what closed with
// it: that too is a debug entry, and the same guard in a live screen an error.
TEST_F(LifetimeTest, AClosedScreensGuardThatTouchesWhatClosedWithItIsOnlyADebugEntry) {
  screen->Await(request.GetTask()).Forget();
  const TaskCompletionSource<std::string> never;
  screen->Await(never.GetTask()).Forget();
  CloseScreen();
  request.TrySetResult("late");
  Runtime::DropWaitsOfDestroyedOwners();
  EXPECT_THAT(Logged(LogSeverity::Debug), SizeIs(2));

  const auto live = MakeRef<Screen>();
  const TaskCompletionSource<std::string> later;
  live->Await(later.GetTask()).Forget();
  live->label->MarkDestroyed();
  later.TrySetResult("later");
  EXPECT_TRUE(TakeError("DestroyedObjectError"));
}

// A slot outlives a hard reset, and so does its wait for an answer that lands after it: what the
// wait touches of the screens that the reset closed was closed with them. A wait begun after the
// reset is the new run's, and its stumble is still an error.
TEST_F(LifetimeTest, AWaitThatOutlivesAHardResetAndTouchesWhatItClosedIsOnlyADebugEntry) {
  const auto survivor = MakeRef<Screen>();
  survivor->Show(request.GetTask()).Forget();
  survivor->label->MarkDestroyed();
  CloseScreen();
  Runtime::DropWaitsOfDestroyedOwners();
  request.TrySetResult("late");
  EXPECT_THAT(*journal, ElementsAre("freed", "resumed", "cover lifted"));
  EXPECT_THAT(Logged(LogSeverity::Debug), SizeIs(1));

  const TaskCompletionSource<std::string> later;
  survivor->Show(later.GetTask()).Forget();
  later.TrySetResult("later");
  EXPECT_TRUE(TakeError("DestroyedObjectError"));
}

// A hard reset that takes its run apart ends some of that run's waits itself (a request that the
// closing of its connection fails): what they run into then is the end of that run, a debug entry.
// The same failure once the reset is over is an error.
TEST_F(LifetimeTest, AWaitThatAHardResetEndsAsItTakesItsRunApartLogsOnlyADebugEntry) {
  const auto survivor = MakeRef<Screen>();
  survivor->Show(request.GetTask()).Forget();
  Runtime::EndTheRun();
  request.TrySetError(InvalidOperationError("The player has no club"));
  Runtime::DropWaitsOfDestroyedOwners();
  EXPECT_THAT(Logged(LogSeverity::Debug), SizeIs(1));

  const TaskCompletionSource<std::string> later;
  survivor->Show(later.GetTask()).Forget();
  later.TrySetError(InvalidOperationError("The player has no club"));
  EXPECT_TRUE(TakeError("InvalidOperationError"));
}

TEST_F(LifetimeTest, AChainedBlockKeepsItsOwnerAlive) {
  Task<>(request.GetTask()).Then(screen, &Screen::Close).Forget();
  screen.Reset();
  EXPECT_THAT(*journal, IsEmpty());
  request.TrySetResult("");
  EXPECT_THAT(*journal, ElementsAre("freed"));
}

TEST_F(LifetimeTest, WaitersAreDestroyedWithTheLastSource) {
  const Task<> shown = screen->Show(request.GetTask());
  const Task<std::string> abandoned = request.GetTask();
  Optional copy = request;
  request = {};
  EXPECT_THAT(*journal, IsEmpty());
  copy.Reset();
  EXPECT_THAT(*journal, ElementsAre("cover lifted"));
  EXPECT_FALSE(shown.IsCompleted());

  screen->Show(abandoned).Forget();
  screen.Reset();
  EXPECT_THAT(*journal, ElementsAre("cover lifted", "cover lifted", "freed"));
  EXPECT_EQ(Runtime::WaitCount(), 0);
}

TEST_F(LifetimeTest, ADestroyedScreenThatWaitsOnlyForItselfIsFreed) {
  screen->WaitForOwnAnswer().Forget();
  Step();
  EXPECT_THAT(*journal, IsEmpty());
  CloseScreen();
  Step();
  EXPECT_THAT(*journal, ElementsAre("cover lifted", "freed"));
  EXPECT_EQ(Runtime::WaitCount(), 0);
}

TEST_F(LifetimeTest, ButNotWhileAnotherOfItsWaitsMayStillAnswer) {
  screen->WaitForOwnAnswer().Forget();
  screen->AnswerAfter(request.GetTask()).Forget();
  CloseScreen();
  Step();
  request.TrySetResult("");
  EXPECT_THAT(*journal, ElementsAre("resumed", "cover lifted", "freed"));
}

TEST_F(LifetimeTest, AHardResetDropsOnlyTheWaitsOfWhatItDestroyed) {
  const auto survivor = MakeRef<Screen>();
  survivor->Show(request.GetTask()).Forget();
  screen->Show(request.GetTask()).Forget();
  CloseScreen();
  Runtime::DropWaitsOfDestroyedOwners();
  EXPECT_THAT(*journal, ElementsAre("cover lifted", "freed"));
  request.TrySetResult("hello");
  EXPECT_EQ(survivor->label->text, "hello");
}

TEST_F(LifetimeTest, TheExitDropsEveryWaitAndThenTheSlotsNewestFirst) {
  struct Noted {
    ~Noted() { notes->Add(name); }
    List<std::string>* notes = nullptr;
    std::string name;
  };
  static const Static<Noted> older, newer;
  List<std::string> notes;
  *older = {&notes, "older"};
  *newer = {&notes, "newer"};
  Runtime::Exiting().Subscribe(this, [&] { notes = {"exiting"}; });
  request.GetTask()
      .Then(kNoOwner, [noted = std::unique_ptr<Noted>(new Noted{&notes, "wait"})] {})
      .Forget();

  RestartRuntime();
  EXPECT_THAT(notes, ElementsAre("exiting", "wait", "newer", "older"));
  EXPECT_EQ(older.Peek(), nullptr);
}

}  // namespace
}  // namespace tresk
