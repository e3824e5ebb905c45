/*
 * Steps a test canvas through time to check widgets that drive, wait for or relay to an Animator.
 * Those tests share the one animator built by the fixture: Driving hands it to a freshly spawned
 * widget, so a test acts on the widget and reads the outcome from the animator's own parameters.
 * State switching and the toast are checked through active nodes and handles instead.
 */
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/canvas/hit_test.h"
#include "platform/engine/text/text.h"
#include "support/engine/canvas_test.h"
#include "ui/animation/animate_after_timeout.h"
#include "ui/animation/animation_triggers.h"
#include "ui/animation/animator_extensions.h"
#include "ui/animation/animator_proxy.h"
#include "ui/animation/set_animator_visible.h"
#include "ui/animation/state_handler.h"
#include "ui/toast/toast.h"

namespace tresk::ui {
namespace {

class AnimationWidgets : public CanvasTest {
 protected:
  // The wire callback runs after the animator is assigned but still inside Spawn's callback, so
  // fields such as startTimerOnEnable are set before the widget wakes.
  template <class T>
  Handle<T> Driving(const std::function<void(T&)>& wire = {}) {
    return Spawn<T>([&](T& component) {
      component.animator = animator;
      if (wire) wire(component);
    });
  }

  Animator& animator =
      canvas.AddChild("Animated")
          .Add<Animator>(
              AnimatorController()
                  .Switch("Visible", {anim::Alpha().To(1, 0.5f)}, {anim::Alpha().To(0, 0.5f)})
                  .OneShot("Blink", {anim::Call(0, {this, [this] { ++blinks; }})})
                  .Int("Tier"));
  int blinks = 0;
};

TEST_F(AnimationWidgets, AWaitEndsWithTheClipThatWasJustAskedFor) {
  Step(5);
  animator.SetBool("Visible", true);
  // Asked for in the same frame as SetBool, the wait has to follow the 0.5 s clip about to start.
  // At 0.4 s the state is entered but the clip still runs; at 0.6 s it is over.
  const auto shown = AnimatorExtensions::WaitAnimation(animator, animator);
  const auto entered =
      AnimatorExtensions::WaitAnimatorState(animator, animator, "VisibleOn", 0, -1);
  StepSeconds(0.4);
  EXPECT_EQ(entered.State(), PromiseState::Fulfilled);
  EXPECT_EQ(shown.State(), PromiseState::Pending);
  StepSeconds(0.2);
  EXPECT_EQ(shown.State(), PromiseState::Fulfilled);
}

TEST_F(AnimationWidgets, HidingDeactivatesAtTheEndUnlessShownAgain) {
  const auto visible = Driving<SetAnimatorVisible>();
  int hidden = 0;
  visible->OnAnimatorHidden.Subscribe(this, [&] { ++hidden; });
  StepSeconds(1);
  visible->Hide();
  // Five frames fall well inside the 0.5 s hide clip, so showing again cancels this hide without
  // an event. The single one counted comes from the second hide.
  Step(5);
  visible->Show();
  StepSeconds(1);
  EXPECT_TRUE(visible->GetNode().ActiveSelf());
  visible->Hide();
  StepSeconds(1);
  EXPECT_FALSE(visible->GetNode().ActiveSelf());
  EXPECT_EQ(hidden, 1);
}

TEST_F(AnimationWidgets, AHiddenProxyKeepsItsCallsInOrder) {
  const auto proxy = Driving<AnimatorProxy>();
  proxy->GetNode().SetActive(false);
  proxy->SetInteger("Tier", 1);
  // Name and hash reach the same parameter. Held calls are replayed in order on activation, so 2
  // wins; in reverse order it would read 1.
  proxy->SetInteger(Animator::StringToHash("Tier"), 2);
  EXPECT_EQ(animator.GetInteger("Tier"), 0);
  proxy->GetNode().SetActive(true);
  EXPECT_EQ(animator.GetInteger("Tier"), 2);
}

TEST_F(AnimationWidgets, ATimeoutCountsOnlyWhileItIsNotPaused) {
  const auto timer = Driving<AnimateAfterTimeout>([](auto& one) {
    one.timeout = 1;
    one.animatorState = "Visible";
    one.startTimerOnEnable = true;
  });
  StepSeconds(0.8);
  timer->PauseTimer(true);
  StepSeconds(2);
  // The 2 s of pause do not count: 0.8 s before it and 0.3 s after it make 1.1 s, just past the
  // timeout of 1.
  timer->PauseTimer(false);
  EXPECT_FALSE(animator.GetBool("Visible"));
  StepSeconds(0.3);
  EXPECT_TRUE(animator.GetBool("Visible"));
  timer->ResetTimer();
  EXPECT_FALSE(animator.GetBool("Visible"));
}

TEST_F(AnimationWidgets, RandomTriggersKeepWithinTheirBoundsAndRespectAPause) {
  const auto random = Driving<RandomAnimationTrigger>(
      [](auto& one) { one.randomTriggers = {{"Blink", 5, 1, 1, true}}; });
  StepSeconds(3.5);
  EXPECT_EQ(blinks, 4);
  random->SetPaused(true);
  StepSeconds(3);
  EXPECT_EQ(blinks, 4);
}

TEST_F(AnimationWidgets, AStateChosenBeforeWakingRaisesNothing) {
  const Node open = canvas.AddChild("Open"), shut = canvas.AddChild("Shut");
  std::string changes;
  const auto handler = Spawn<StateHandler>([&](StateHandler& one) {
    one.AddState("Open", open);
    one.AddState("Shut", shut);
    one.onStateChanged.Subscribe(this, [&](const std::string& state) { changes += state; });
    // The subscription is already in place, yet this choice goes unheard: changes ends as "Open"
    // alone. That also shows that choosing the current state again raises nothing.
    one.SetState("Shut");
  });
  EXPECT_TRUE(shut.ActiveSelf() && !open.ActiveSelf());
  EXPECT_THROW(handler->SetState("Ajar"), KeyNotFoundError);
  handler->SetState("Open");
  handler->SetState("Open");
  EXPECT_TRUE(open.ActiveSelf() && !shut.ActiveSelf());
  EXPECT_EQ(changes, "Open");
}

TEST_F(AnimationWidgets, AToastShowsItsTextLiterallyTakesNoTouchAndGoes) {
  Toast::Show("<b>Anna</b> ha rifiutato il tuo invito a giocare. Riprova tra qualche minuto!");
  const auto toast = Scenes::World().GetInChildren<Toast>();
  StepSeconds(1);
  EXPECT_EQ(toast->content->alpha, 1);
  EXPECT_TRUE(toast->textComp->PlainText().starts_with("<b>"));
  EXPECT_FALSE(toast->textComp->Overflows());
  EXPECT_FALSE(HitTest(View::WorldToScreen(toast->textComp->GetNode().WorldRect().Center())));
  // The toast is still there at 3.9 s and gone by 4.2 s; the handle turns false once it is
  // destroyed.
  StepSeconds(2.9);
  EXPECT_TRUE(toast);
  StepSeconds(0.3);
  EXPECT_FALSE(toast);
}

}  // namespace
}  // namespace tresk::ui
