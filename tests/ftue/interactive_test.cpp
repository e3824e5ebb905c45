/*
 * Runs interactive tutorials in a bare scene, without the screens that normally hold them. The
 * first two tests build a controller with its list of elements and follow a run from StartTutorial
 * through the dismissals to its stop and reward. The last drives the animator that lets a screen
 * follow the shared multi-scene tutorial, calling its start, step and stop methods directly.
 */
#include <gmock/gmock.h>

#include "data/user/tresk_user.h"
#include "ftue/interactive/interactive_tutorial.h"
#include "navigation/tutorials/multi_scene_tutorial.h"
#include "platform/engine/scene/scenes.h"
#include "support/game/signed_in_test.h"

namespace tresk::ftue {
namespace {

class InteractiveTutorials : public SignedInTest {
 protected:
  // Makes one element for each flag, in order, so a test reads as a list of ordinary (false) and
  // interactive (true) elements. The step at the end gives the new components a frame before
  // StartTutorial is called on them.
  InteractiveTutorialController& MakeTutorial(std::initializer_list<bool> interactive) {
    const Node screen = Scenes::World().AddChild("Screen");
    auto& tutorial = screen.Add<InteractiveTutorialController>();
    for (const bool each : interactive) {
      auto& element = screen.AddChild("Element").Add<InteractiveTutorialElement>();
      element.interactive = each;
      tutorial.tutorialElements.Add(element);
    }
    tutorial.tutorialSeenReward = "piggy_tutorial_seen";
    Step();
    return tutorial;
  }
};
TRESK_OVER_BOTH_TRANSPORTS(InteractiveTutorials);

TEST_P(InteractiveTutorials, AnOrdinaryRunSkipsTheInteractiveElementsAndRedeemsItsRewardAtTheEnd) {
  StartSignedIn();
  auto& tutorial = MakeTutorial({false, true, false});
  int stops = 0;
  tutorial.OnStopTutorial.Subscribe(this, [&] { ++stops; });
  tutorial.StartTutorial();
  // Of false, true, false only the two ordinary elements are taken into the run.
  EXPECT_EQ(tutorial.currentTutorialElements.Count(), 2);
  // Ignored while a run is on. Had it started an interactive run, the list would hold the one
  // interactive element instead of two.
  tutorial.StartTutorial(true);
  EXPECT_EQ(tutorial.currentTutorialElements.Count(), 2) << "one run at a time";
  tutorial.currentTutorialElements[0]->Dismiss();
  EXPECT_TRUE(tutorial.running);
  // The last dismissal ends the run within the call, so running and stops are checked without a
  // step in between.
  tutorial.currentTutorialElements[1]->Dismiss();
  EXPECT_FALSE(tutorial.running);
  EXPECT_EQ(stops, 1);
  // The reward is redeemed through the server, so it reaches the player some frames after the
  // stop.
  ASSERT_TRUE(StepUntil([] { return Me()->HasReward("piggy_tutorial_seen") > 0; }));
}

TEST_P(InteractiveTutorials, ARunOfOnlyInteractiveElementsStopsAtOnce) {
  StartSignedIn();
  auto& tutorial = MakeTutorial({true, true});
  // Asking for an ordinary run leaves none of the two elements, and an empty run must not stay
  // open, since no dismissal would ever end it.
  tutorial.StartTutorial(false);
  EXPECT_FALSE(tutorial.running);
}

TEST_P(InteractiveTutorials, AScreenFollowsTheSharedTutorialAndKeepsOneInstanceAStep) {
  StartSignedIn();
  auto& shared = Shared<navigation::MultiSceneInteractiveTutorialController>();
  const Node screen = Scenes::World().AddChild("Screen");
  auto& view = screen.Add<InteractiveTutorialAnimator>();
  view.controller = shared;
  int actions = 0;
  const Template arrow = [](Node node) { node.AddChild("Arrow"); };
  // Two entries share the step open. The second adds 100, so the total shows what ran: 1 for the
  // first alone, 100 for the second alone, 101 for both.
  view.actions = {
      {.step = "open",
       .instantiatePrefab = arrow,
       .prefabParent = screen,
       .prefabOnExit = InteractiveTutorialAnimator::ExitStepPrefabPolicy::Disable,
       .action = {kNoOwner, [&actions] { ++actions; }}},
      {.step = "open", .action = {kNoOwner, [&actions] { actions += 100; }}},
  };
  Step();
  view.TutorialStarted();
  view.NextStep("open");
  EXPECT_EQ(actions, 1) << "only the first action of a step";
  // The instance is placed under prefabParent and carries the step's name, which is how it can be
  // found here.
  const Node instance = screen.Find("open");
  ASSERT_TRUE(instance);
  // The Disable policy only switches the instance off on leaving the step, so it can be used again
  // on the next visit.
  view.ExitStep("open");
  EXPECT_FALSE(instance.ActiveSelf());
  view.NextStep("open");
  EXPECT_TRUE(instance.ActiveSelf()) << "the same instance comes back";
  view.TutorialStopped();
  // Stopping removes the instance in spite of the Disable policy, and the removal is checked after
  // a frame has passed.
  Step();
  EXPECT_FALSE(screen.Find("open"));
}

}  // namespace
}  // namespace tresk::ftue
