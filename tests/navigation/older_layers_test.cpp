/*
 * Drives the older navigation manager and the multi-scene tutorial controller through whole
 * sequences, and checks the order of what they call. Pages, step handlers and the stub user append
 * marks to one shared string: + for entering, - for leaving, ! for a redeemed reward. Each test
 * then compares that string.
 */
#include "navigation/legacy/navigation_manager.h"
#include "navigation/suppliers.h"
#include "navigation/tutorials/multi_scene_tutorial.h"
#include "navigation/widgets/event_holders.h"
#include "support/engine/engine_test.h"

namespace tresk::navigation {
namespace {

const Static<std::string> trace;

/// A popup when its id is in lower case.
struct Page : RefCounted, legacy::IPanel {
  explicit Page(std::string id) : id(std::move(id)) {}

  std::string ID() const override { return id; }
  void SetID(std::string) override {}
  // Capitals sort before "a" in ASCII, so "A" and "B" hide what is below them, while "p" and "q"
  // do not.
  bool HidePrevious() const override { return id < "a"; }
  // The mark is written at the call itself; the promise returned keeps the transition going into
  // the next frame.
  Promise<> OnEnter() override { return *trace += "+" + id, NextFrame(); }
  Promise<> OnExit() override { return *trace += "-" + id, NextFrame(); }

  std::string id;
};

using OlderLayersTest = EngineTest;

TEST_F(OlderLayersTest, TheManagerRunsItsQueueAndShowsPagesAgainOnTheWayBack) {
  legacy::NavigationManager::Pages pages;
  for (const char* id : {"A", "B", "p", "q"}) pages.Add(MakeRef<Page>(id));
  const auto manager = MakeRef<legacy::NavigationManager>("unknown", pages);
  for (const char* id : {"A", "p", "B"}) manager->NavigateTo(id);
  const auto unknown = manager->NavigateTo("C");
  manager->NavigateBack();
  manager->NavigateTo("q");
  Step(20);
  EXPECT_TRUE(unknown.RejectedReason().Is<KeyNotFoundError>());
  // B takes p and A away, the way back restores A and then p, and q replaces only p. The exchange
  // empties the trace for the next check.
  EXPECT_EQ(std::exchange(*trace, {}), "+A+p-p-A+B-B+A+p-p+q");

  EXPECT_EQ(manager->NavigateBackTo("q").RejectedReason().Message(), "Nav back to current panel");
  manager->NavigateBackTo("A");
  Step(5);
  // A stayed entered under q, so it gets no second +A.
  EXPECT_EQ(*trace, "-q");
  EXPECT_EQ(manager->CurrentPage(), "A");
}

TEST_F(OlderLayersTest, ATutorialWalksItsStepsAndIsMarkedSeenOnce) {
  struct User : RefCounted, INavigationUser {
    std::string UserId() override { return "anna"; }
    bool OpenAppWasDone() override { return true; }
    bool JoinedBefore(const std::string&) override { return false; }
    int RewardCount(const std::string&) override { return 0; }
    void RedeemReward(const std::string& id) override { *trace += "!" + id; }
    void MarkFollowFacebook() override {}
  };
  RootContainer().Bind<INavigationUser>(MakeRef<User>());
  auto& tutorial = Shared<MultiSceneInteractiveTutorialController>();
  tutorial.steps = {"a", "b"};
  tutorial.tutorialSeenReward = "seen";
  tutorial.OnNextStep.Subscribe([](std::string step) { *trace += "+" + step; });
  tutorial.OnExitStep.Subscribe([](std::string step) { *trace += "-" + step; });
  tutorial.StartTutorial();
  for (const char* step : {"b", "a", "b"}) tutorial.NextStepIfCurrent(step);
  tutorial.StartTutorial();
  tutorial.RestartFromStep("b");
  tutorial.StopTutorial();
  // "b" is ignored while "a" is current, the second start adds nothing, and stopping leaves no -b.
  EXPECT_EQ(*trace, "+a-a+b-b!seen+b");
}

}  // namespace
}  // namespace tresk::navigation
