/*
 * Checks what is left of a component once its node is destroyed while one of its promise
 * coroutines still waits. The screen writes into a journal that the shop holds, so the entries
 * outlive it. Every test first opens and closes the screen through the fixture, then ends the
 * pending request in its own way and reads the journal again.
 */
#include "foundation/async/promise.h"
#include "platform/base/scope_guard.h"
#include "support/engine/engine_test.h"

namespace tresk {
namespace {

using testing::UnorderedElementsAre;

struct Shop : RefCounted {
  PromiseResolutionSource<std::string> offer;
  Event<> Changed;
  List<std::string> journal;
};

/// Has a request, a subscription and a routine under way from the moment it wakes.
struct OfferScreen : Component {
  ~OfferScreen() override { shop->journal.Add("freed"); }

  void Awake() override {
    title = GetNode().AddChild("Title");
    shop->Changed.Subscribe(this, [this] { shop->journal.Add("heard"); });
    StartRoutine(Pulse());
    Load().Forget();
  }

  Promise<> Load() {
    // The guard lives in the coroutine frame, so it reports both when the body finishes and when
    // the frame is dropped while it waits.
    const ScopeGuard cover([this] { shop->journal.Add("cover lifted"); });
    const std::string name = co_await shop->offer.Promise();
    shop->journal.Add("answered");
    title.SetName(name);
  }

  Routine Pulse() {
    // The loop has no exit, so this guard runs only when the suspended routine is itself
    // destroyed.
    const ScopeGuard rest([this] { shop->journal.Add("routine stopped"); });
    while (true) {
      co_await Delay(0.1);
      title.SetActive(!title.ActiveSelf());
    }
  }

  Ref<Shop> shop;
  Node title;
};

class ClosedScreenTest : public EngineTest {
 protected:
  void OpenAndCloseScreen() {
    const auto screen = Spawn<OfferScreen>([&](OfferScreen& made) { made.shop = shop; });
    StepSeconds(0.25);
    screen->GetNode().Destroy();
    StepSeconds(0.25);
    shop->Changed.Raise();
    EXPECT_FALSE(screen);
    EXPECT_FALSE(shop->Changed.HasSubscribers());
    // No "heard" means the raise reached no subscriber. No "freed" means the waiting Load still
    // keeps the object alive, although the handle is already false.
    EXPECT_THAT(shop->journal, UnorderedElementsAre("routine stopped"));
  }

  const Ref<Shop> shop = MakeRef<Shop>();
};

TEST_F(ClosedScreenTest, ALateAnswerIsHarmlessAndFreesTheScreen) {
  OpenAndCloseScreen();
  shop->offer.Fulfill("Chest");
  EXPECT_THAT(shop->journal,
              UnorderedElementsAre("routine stopped", "answered", "cover lifted", "freed"));
  EXPECT_EQ(Logged(LogSeverity::Debug).Count(), 1);
  EXPECT_EQ(Runtime::WaitCount(), 0);
}

TEST_F(ClosedScreenTest, ARequestThatIsGivenUpFreesItToo) {
  OpenAndCloseScreen();
  shop->offer = {};
  EXPECT_THAT(shop->journal, UnorderedElementsAre("routine stopped", "cover lifted", "freed"));
  EXPECT_EQ(Runtime::WaitCount(), 0);
}

TEST_F(ClosedScreenTest, SoDoesTheExitWhenNoAnswerEverComes) {
  OpenAndCloseScreen();
  RestartRuntime();
  EXPECT_THAT(shop->journal, UnorderedElementsAre("routine stopped", "cover lifted", "freed"));
}

}  // namespace
}  // namespace tresk
