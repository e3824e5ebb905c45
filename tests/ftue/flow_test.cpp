/*
 * Checks how a first-run flow moves through its steps, on small hand-made flows, on the installed
 * one and on the variant that keeps its position in preferences. Most tests put the player at a
 * position on the server, call Show, Skip or Proceed on the controller and compare its answers
 * with what the server has saved. The controller's own view can run ahead of the save, so the
 * saved position is read only after some steps have passed. The join version matters throughout,
 * because it decides whether the flow applies, which steps count and which mode is chosen.
 */
#include "foundation/preferences/better_prefs.h"
#include "foundation/values/condition.h"
#include "ftue/flow/flow_variants.h"
#include "ftue/flow/ftue_config.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "ftue/flow/main_flow.h"
#include "ftue/install.h"
#include "ftue/locks/locked_features.h"
#include "ftue/tutorials/tutorial_controllers.h"
#include "platform/base/format.h"
#include "support/game/signed_in_test.h"

namespace tresk::ftue {
namespace {

// A condition with a fixed answer. With false it holds a step for good, which shows what Proceed
// does in spite of it.
struct Always : RefCounted, ICondition {
  explicit Always(bool holds) : holds(holds) {}
  bool Evaluate() override { return holds; }
  bool holds;
};

// Counts its runs, so a test can tell an action run once from one repeated by a second Show.
struct Counter : RefCounted, navigation::IAction {
  void Execute() override { ++runs; }
  int runs = 0;
};

// Makes a step without action or condition that may be skipped; a test adds or changes what it is
// about. An empty version leaves the step open to players of any version these tests use.
Ref<FTUEStep> Named(const std::string& name, std::string version = {}) {
  auto step = MakeRef<FTUEStep>();
  step->name = name;
  step->version = std::move(version);
  step->skippable = true;
  return step;
}

/// A main flow of its own over the signed-in player, who joined with the shipped version.
class LinearFlow : public SignedInTest {
 protected:
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn({ftue::Install});
    JoinedWith("1.0.0");
  }
  void JoinedWith(const std::string& version) {
    Arrange([&](server::Player& player) { player.SetData("joinVersion", version); });
  }
  // Sets the position in the player's server data as text, the form SetData takes. It bypasses the
  // controller, so no step is shown or skipped on the way.
  void At(int step) {
    Arrange([&](server::Player& player) { player.SetData("flowStep", ToText(step)); });
  }
  // Reads the position the server has saved, in a call made for the signed-in player. CurrentStep
  // on the controller may already be further on while a save is under way.
  int OnServer() {
    int step = 0;
    server.Run(Me()->UserId, [&](server::Call& call) {
      step = static_cast<int>(server::Player(call).DataInt("flowStep"));
    });
    return step;
  }
  // The returned reference lives only as long as the flow member holds this controller, so a
  // second call in the same test would leave the first reference dangling.
  FTUEFlowController& Flow(List<Ref<FTUEStep>> steps) {
    flow = MakeRef<FTUEFlowController>();
    flow->steps = std::move(steps);
    return *flow;
  }

  Ref<FTUEFlowController> flow;
};
TRESK_OVER_BOTH_TRANSPORTS(LinearFlow);

TEST_P(LinearFlow, ADisabledFlowOrAnEarlierPlayerReadsAsCompleted) {
  auto& main = Flow({Named("A"), Named("B")});
  EXPECT_FALSE(main.FlowCompleted());
  // 0.9.9 comes before the shipped 1.0.0 and the empty text stands for no known version. For both,
  // the step queries answer true and Show does nothing, so code waiting on a step is not held up
  // for these players.
  for (const char* version : {"0.9.9", ""}) {
    JoinedWith(version);
    EXPECT_TRUE(main.FlowCompleted()) << version;
    EXPECT_TRUE(main.StepPassed("A") && main.StepReached("B") && main.StepShown("B"));
    EXPECT_FALSE(main.Show());
  }
}

TEST_P(LinearFlow, StepQueriesCountOnlyTheStepsOfThePlayersVersion) {
  // Later asks for 2.0.0 and the player joined with 1.0.0, so it is left out and positions count
  // A, B, C as 0, 1, 2. Position 1 is therefore B, and position 3, equal to the count, is the end.
  auto& main = Flow({Named("A"), Named("Later", "2.0.0"), Named("B"), Named("C")});
  At(1);
  EXPECT_EQ(main.Steps().Count(), 3);
  EXPECT_EQ(main.CurrentStepName().ValueOr(""), "B");
  EXPECT_TRUE(main.StepPassed("A"));
  EXPECT_FALSE(main.StepPassed("B"));
  EXPECT_TRUE(main.StepReached("B"));
  EXPECT_FALSE(main.StepReached("C"));
  // A name the flow does not have counts as passed and reached, so a check on a step that was
  // removed does not block anything.
  EXPECT_TRUE(main.StepPassed("Unknown") && main.StepReached("Unknown"));
  // A was never shown by this controller; lying behind the position is enough for StepShown.
  EXPECT_TRUE(main.StepShown("A"));
  EXPECT_FALSE(main.StepShown("B"));
  At(3);
  EXPECT_TRUE(main.FlowCompleted());
  EXPECT_FALSE(main.CurrentStepName());
}

TEST_P(LinearFlow, ProceedPassesTheShownStepsAndTheLastOneCompletesAtOnce) {
  const auto action = MakeRef<Counter>();
  auto& main = Flow({Named("A"), Named("B"), Named("C")});
  main.steps[1]->action = action;
  main.steps[2]->proceedCondition = MakeRef<Always>(false);
  int changes = 0;
  main.OnStepChanged.Subscribe(kNoOwner, [&] { ++changes; });

  // A has not been seen, so the position stays at 0, yet the change is announced once and saved.
  main.Proceed();
  Step(5);
  EXPECT_EQ(OnServer(), 0) << "an unseen step holds the flow, and the save is made anyway";
  EXPECT_EQ(changes, 1);

  EXPECT_FALSE(main.Show()) << "A has no action: it is seen, and reported as not shown";
  main.Proceed();
  Step(5);
  EXPECT_EQ(main.CurrentStep(), 1);
  EXPECT_TRUE(main.Show());
  EXPECT_FALSE(main.Show());
  EXPECT_EQ(action->runs, 1);
  // Marks C as seen in advance, so that only its condition can hold the flow there.
  main.Skip("C");
  main.Proceed();
  Step(5);
  EXPECT_EQ(main.CurrentStep(), 2) << "C's condition holds it";
  EXPECT_FALSE(main.FlowCompleted());
  // C's condition is still false: from the last step Proceed completes the flow regardless. No
  // step runs before the check, so the answer comes from the controller and not from the server's
  // reply.
  main.Proceed();
  EXPECT_TRUE(main.FlowCompleted()) << "at the last step, before the save answers";
}

TEST_P(LinearFlow, PastTheFirstMatchTheFeatureStepsEndTheFirstRunByThemselves) {
  // The installed controller rather than one made by Flow, so the steps and their conditions are
  // the shipped ones.
  auto& main = *ServiceLocator::FTUEFlowController();
  const auto steps = main.Steps();
  // Stops the test here if the count differs, because the indexes and the final position of 4
  // below rely on it.
  ASSERT_EQ(steps.Count(), 4);
  int shown = 0, skipped = 0;
  for (const auto& step : steps) {
    step->OnStepShown.Subscribe(kNoOwner, [&] { ++shown; });
    step->OnStepSkipped.Subscribe(kNoOwner, [&] { ++skipped; });
  }
  main.Proceed();
  Step(5);
  EXPECT_EQ(OnServer(), 0) << "the first match is still ahead: nothing is passed";
  At(1);
  main.Proceed();
  Step(5);
  EXPECT_EQ(OnServer(), 1) << "its reward is not paid yet";
  EXPECT_EQ(shown + skipped, 0);

  // The first match is behind and paid: the next save of the position passes the rest.
  Await(ServiceLocator::Tutorial()->RedeemReward());
  // The prizes' kinds are not installed here.
  while (TakeError("No prize kind")) {
  }
  // A single Proceed goes from position 1 to 4, since each of the three feature steps is either
  // shown or skipped on the way.
  main.Proceed();
  Step(10);
  EXPECT_EQ(OnServer(), 4);
  EXPECT_TRUE(main.FlowCompleted());
  // A skipped step also reads as Shown, so this holds whether or not the leagues are locked.
  EXPECT_TRUE(steps[1]->Shown() && steps[2]->Shown() && steps[3]->Shown());
  EXPECT_FALSE(steps[0]->Shown()) << "passed on the server, never seen here";
  // The season pass's tutorial is on as shipped; the leagues are told of only when open.
  const int leaguesSkipped = LockedFeaturesConfig::IsLocked("leagues") ? 1 : 0;
  // With the leagues locked one step is skipped and two are shown; with them open, none and three.
  EXPECT_EQ(skipped, leaguesSkipped);
  EXPECT_EQ(shown, 3 - leaguesSkipped);
}

TEST_P(LinearFlow, SkipsMarkOnlyStepsAheadThatMayBeSkipped) {
  auto& main = Flow({Named("A"), Named("B"), Named("C"), Named("D")});
  main.steps[2]->skippable = false;
  int skipped = 0;
  for (const auto& step : main.steps) step->OnStepSkipped.Subscribe(kNoOwner, [&] { ++skipped; });
  // At position 1 A is behind and B is current. Of the four skips only the first for B counts: A
  // has been passed, C may not be skipped, and the second for B finds it already marked.
  At(1);
  main.Skip("A");
  main.Skip("C");
  main.Skip("B");
  main.Skip("B");
  EXPECT_EQ(skipped, 1);
  EXPECT_FALSE(main.steps[0]->Shown());
  EXPECT_FALSE(main.steps[2]->Shown());
  // Marks everything before D, including C, which Skip refused because it is not skippable. D
  // itself stays unseen, so it can still be shown.
  main.SkipToStep("D");
  EXPECT_TRUE(main.steps[2]->Shown());
  EXPECT_FALSE(main.steps[3]->Shown());
  EXPECT_EQ(main.CurrentStep(), 1) << "the position waits for the next Proceed";
}

TEST_P(LinearFlow, CompletingSavesThePositionPastTheEnd) {
  auto& main = Flow({Named("A"), Named("B")});
  main.SetFTUECompleted();
  // True before any step has run; the saved position follows after the steps below. With two steps
  // the position past the end is 2.
  EXPECT_TRUE(main.FlowCompleted());
  Step(5);
  EXPECT_EQ(OnServer(), 2);
  EXPECT_EQ(main.CurrentStep(), 2);
}

TEST_P(LinearFlow, ACompletionOnThisDeviceCountsOnlyForItsOwnPlayer) {
  auto& main = Flow({Named("A"), Named("B")});
  // The device says completed, but the name stored beside it is another player's, so the flag must
  // not count for this one.
  BetterPrefs::SetBool(FTUEFlowController::PLAYER_PREFS_COMPLETED, true);
  BetterPrefs::SetString("ftue_completed_all_user", "somebody else");
  EXPECT_FALSE(main.FlowCompleted());
  main.SetFTUECompleted();
  // Puts the server's position back to the start, so that only the recorded completion can make
  // the flow read as completed.
  At(0);
  EXPECT_TRUE(main.FlowCompleted()) << "the player's own flag";
}

TEST_P(LinearFlow, TheModeIsTheFirstRangeThatHoldsTheJoinVersion) {
  FTUEConfig config;
  config.ftueMode = "ftue_2020";
  config.ftueModeJoinVersions = {{"0.0.0", "2.9.9", "ftue_2020"}, {"3.0.0", "99.0.0", "ftue_2023"}};
  using enum FTUEConfig::FTUEModeEnum;
  // 3.1.0 falls in the second range and 1.0 in the first. 100.0 lies above both, so its answer
  // comes from ftueMode.
  const std::tuple<std::string, FTUEConfig::FTUEModeEnum> cases[] = {
      {"3.1.0", ftue_2023}, {"1.0", ftue_2020}, {"", ftue_2020}, {"100.0", ftue_2020}};
  for (const auto& [version, mode] : cases) {
    JoinedWith(version);
    EXPECT_EQ(config.FTUEMode(*Me()), mode) << version;
  }
  config.ftueModeJoinVersions.Clear();
  // With no ranges left ftueMode decides alone, and its spelling must match exactly: in capitals
  // it is not recognised and gives ftue_legacy.
  config.ftueMode = "FTUE_2023";
  EXPECT_EQ(config.FTUEMode(*Me()), ftue_legacy);
  JoinedWith("1.0.0");
  EXPECT_EQ(CurrentFTUEMode(), ftue_2023) << "as shipped";
}

TEST_P(LinearFlow, APlayerPreferenceFlowCompletesOnlyPastItsLastStep) {
  auto prefs = MakeRef<FTUEFlowControllerWithPlayerPref>();
  prefs->steps = {Named("A"), Named("B"), Named("C")};
  prefs->ftueStepReachedBaseKey = "tour_step";
  prefs->ftueCompletedBaseKey = "tour_done";
  prefs->ftueOnHoldBaseKey = "tour_hold";
  EXPECT_TRUE(prefs->FlowCompleted()) << "without a condition it is off";
  prefs->condition = MakeRef<Always>(true);
  int changes = 0, completions = 0;
  prefs->OnStepChanged.Subscribe(kNoOwner, [&] { ++changes; });
  prefs->OnTutorialComplete.Subscribe(kNoOwner, [&] { ++completions; });

  // Marks all three steps as seen, so nothing holds the single Proceed further down.
  for (const auto& step : prefs->steps) step->SkipForced();
  prefs->SetCurrentStep(3);
  changes = 0;
  // Position 3 is past the last step and there is no current step, but setting the position does
  // not complete the flow. Proceed below ends at the same 3 and does.
  EXPECT_FALSE(prefs->FlowCompleted());
  EXPECT_FALSE(prefs->CurrentStepName());
  prefs->SetCurrentStep(0);
  changes = 0;
  prefs->Proceed();
  EXPECT_EQ(prefs->CurrentStep(), 3);
  EXPECT_TRUE(prefs->FlowCompleted());
  // One change for each move, 0 to 1, 1 to 2 and 2 to 3. Only changes was reset before, so
  // completions counts from its subscription on.
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(prefs->GetCurrentStepForUser(Me()->UserId), 3);
  // The position is kept for each user, and one without a saved position reads as 0.
  EXPECT_EQ(prefs->GetCurrentStepForUser("someone else"), 0);

  prefs->SetOnHold(true);
  // The condition still holds, so being on hold is enough by itself to switch the flow off.
  EXPECT_FALSE(prefs->FlowEnabled());
}

}  // namespace
}  // namespace tresk::ftue
