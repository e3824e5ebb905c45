/*
 * Checks conditions, fades, tweeners, confetti and the diamond backdrop by stepping a canvas and
 * reading scales, alphas and counts at chosen moments. Flag is the condition that tests switch by
 * hand: a widget subscribes to it through the condition interfaces and reacts when Set raises the
 * change. Tolerances are given where the sampled value is still moving or depends on chance.
 */
#include <utility>
#include <vector>

#include "platform/base/numbers.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/particles/particle_system.h"
#include "platform/engine/text/text.h"
#include "support/engine/canvas_test.h"
#include "ui/background/background_animator.h"
#include "ui/background/background_manager.h"
#include "ui/background/rotating_diamond.h"
#include "ui/conditions/aggregate_condition.h"
#include "ui/conditions/conditional_enabler.h"
#include "ui/effects/fade_over_time.h"
#include "ui/effects/particles_controller.h"
#include "ui/effects/shine_animation.h"
#include "ui/tweeners/tweeners.h"

namespace tresk::ui {
namespace {

struct Flag : RefCounted, ICondition, IUpdatableCondition {
  bool Evaluate() override { return value; }
  void RegisterConditionChanged(const Action<bool>& handler) override {
    changed.Subscribe(handler);
  }
  void UnregisterConditionChanged(const Owner& owner) override { changed.Unsubscribe(owner); }
  // The value is stored before the event goes out, so a handler that calls Evaluate sees the new
  // one. Setting the same value again still raises the event.
  void Set(bool newValue) { changed.Raise(value = newValue); }

  bool value = false;
  Event<bool> changed;
};

class Effects : public CanvasTest {
 protected:
  const Node node = canvas.AddChild("Target");
  const Ref<Flag> flag = MakeRef<Flag>();
};

TEST_F(Effects, AnEnablerFollowsACombinedConditionOnlyWhileEnabled) {
  const List<Ref<ICondition>> none;
  // Both edge cases are false: an empty Or, and a Not without a condition, which is not taken as
  // the negation of false.
  EXPECT_FALSE(MakeRef<OrCondition>(none)->Evaluate() ||
               MakeRef<NotCondition>(nullptr)->Evaluate());
  const auto enabler = Spawn<ConditionalEnabler>([&](auto& one) {
    // The inner And is empty and therefore true, so the whole comes down to the negated flag.
    one.condition = MakeRef<AndCondition>(
        List<Ref<ICondition>>{MakeRef<AndCondition>(none), MakeRef<NotCondition>(flag)});
    one.gameObjects = {node};
  });
  flag->Set(true);
  EXPECT_FALSE(node.ActiveSelf());
  enabler->SetEnabled(false);
  flag->Set(false);
  EXPECT_FALSE(node.ActiveSelf());
  // Changes made while disabled are missed, so enabling has to evaluate afresh. It must also
  // subscribe just once, through And and Not down to the flag, hence the count of 1.
  enabler->SetEnabled(true);
  EXPECT_TRUE(node.ActiveSelf());
  EXPECT_EQ(flag->changed.SubscriberCount(), 1);
}

TEST_F(Effects, AFadeIsGatedScheduledAndTurnedRound) {
  auto& fade = node.Add<FadeOverTime>();
  fade.fadeInTime = fade.fadeOutTime = 1;
  fade.condition = flag;
  // The flag is still false, so the fade is refused and alpha stays at 1.
  fade.FadeOut();
  StepSeconds(0.5);
  EXPECT_EQ(fade.canvasGroup->alpha, 1);

  flag->Set(true);
  node.SetActive(false);
  // Scheduled on an inactive node, the fade begins 2 s after activation and is half done at 2.5 s.
  // Turned round at alpha 0.5, the fade out still takes its full second, so half a second later
  // alpha is 0.25 and not 0.
  fade.ScheduleFadeIn(2);
  node.SetActive(true);
  StepSeconds(2.5);
  fade.FadeOut();
  StepSeconds(0.5);
  EXPECT_NEAR(fade.canvasGroup->alpha, 0.25f, 0.03f);
}

TEST_F(Effects, AShineSwellsHalfWayThroughItsTurn) {
  // Without a delay the turn starts at once; waiting first would shift what is sampled at 1.5 s.
  const auto shine = Spawn<ShineAnimation>([](auto& one) { one.delayMax = 0; });
  StepSeconds(1.5);
  EXPECT_NEAR(shine->GetNode().LocalScale().x, 1, 0.02f);
  EXPECT_NEAR(shine->GetNode().LocalRotation(), 135, 15);
}

TEST_F(Effects, AContainerPlaysItsTweenersBackAndForth) {
  std::string heard;
  const auto container = Spawn<TweenersContainer>([&](TweenersContainer& one) {
    auto& scale = one.GetNode().Add<ScaleTweener>();
    scale.target = node;
    scale.targetScale = {2, 2};
    scale.duration = 0.5f;
    auto& move = one.GetNode().AddChild("Aside").Add<RectTransformPositionTweener>();
    move.target = node;
    move.targetAnchoredPosition = {50, 0};
    // This tweener sits below the container but opts out, so the node's x must still be 0 at the
    // end.
    move.ignoresContainer = true;
    one.OnAllPlayEnd.Subscribe(this, [&] { heard += "played "; });
    one.OnAllRewindEnd.Subscribe(this, [&] { heard += "rewound"; });
  });
  StepSeconds(1);
  EXPECT_EQ(node.LocalScale().x, 1);
  container->Play();
  StepSeconds(1);
  // Resetting is silent: heard does not change.
  container->ResetTweens();
  EXPECT_EQ(heard, "played ");
  // The rewind starts on the tweener itself, not on the container, which must still announce the
  // end. It jumps to the full scale of 2 first and then runs back to 1.
  container->tweeners[0]->RewindFromEnd();
  EXPECT_EQ(node.LocalScale().x, 2);
  StepSeconds(1);
  EXPECT_EQ(heard, "played rewound");
  EXPECT_EQ(node.LocalScale().x, 1);
  EXPECT_EQ(node.AnchoredPosition().x, 0);
}

TEST_F(Effects, ATextIsTypedOverTheOldOne) {
  auto& label = node.Add<Text>("perché no");
  Spawn<TextMeshProTweener>([&](auto& one) {
    one.target = label;
    one.text = one.autoPlay = true;
    // Shorter than the old text, so nothing of that may remain, and its last letter takes two
    // UTF-8 bytes, which must not be split.
    one.targetText = "sì";
    one.duration = 0.5f;
  });
  StepSeconds(0.6);
  EXPECT_EQ(label.GetText(), "sì");
}

TEST_F(Effects, ConfettiFliesFromBothSidesAndClearsAway) {
  const auto confetti = Instantiate<ParticlesController>(BuildConfetti);
  confetti->LaunchConfetti(ConfettiPosition::Bottom, 100);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(confetti->rectR.AnchorMax().y, 0.1f);
  EXPECT_NEAR(confetti->confettiL[0]->ParticleCount(), 100, 2);
  // Five seconds after the launch the burst must be over. The count is taken on the left and the
  // end on the right, so both sides are covered.
  StepSeconds(4);
  EXPECT_FALSE(confetti->confettiR[0]->IsPlaying());
}

TEST_F(Effects, TheBackdropKeepsItsShareOfDiamondsLit) {
  // Has to come before a backdrop is built: the static call throws while there is none, and at the
  // end of the test it reaches the live one.
  EXPECT_THROW(BackgroundManager::SetActiveBackground(false), NullReferenceError);
  const auto animator = Instantiate(BuildBackground).GetInChildren<BackgroundAnimator>();
  animator->avgStayTime = 2;
  animator->randomDeviation = 1;
  // Three average stays, enough for diamonds to have turned and the share to be tested in motion.
  StepSeconds(6);
  const auto all = animator->GetNode().GetAllInChildren<RotatingDiamond>(Inactive::Include);
  const auto inView = all.Where([](auto& one) { return one->Visible(); });
  const auto lit = inView.Where([](auto& one) { return !one->Flipped(); });
  // Two grids of 11 by 11 and 10 by 10 give 221 diamonds; inactive ones are included so that those
  // out of view count too.
  EXPECT_EQ(all.Count(), 11 * 11 + 10 * 10);
  EXPECT_LT(inView.Count(), all.Count() / 2);
  EXPECT_NEAR(lit.Count(), animator->visibleRatio * static_cast<float>(inView.Count()), 2);
  BackgroundManager::SetActiveBackground(false);
  EXPECT_FALSE(animator->IsActiveAndEnabled());
}

TEST_F(Effects, TheBackdropsDiamondsTurnInStepsWithFramesBetweenThatChangeNothing) {
  const auto animator = Instantiate(BuildBackground).GetInChildren<BackgroundAnimator>();
  animator->avgStayTime = 1;
  animator->randomDeviation = 0.5f;
  Step();  // it lays its diamonds as it starts
  const auto all = animator->GetNode().GetAllInChildren<RotatingDiamond>(Inactive::Include);
  // Collects the width and alpha of every diamond. The lists are compared exactly, so the
  // slightest movement in a frame counts as a change.
  const auto looks = [&] {
    std::vector<float> seen;
    for (const auto& diamond : all) {
      seen.push_back(diamond->GetNode().LocalScale().x);
      seen.push_back(diamond->GetNode().Get<Graphic>()->color.a);
    }
    return seen;
  };
  constexpr int kFrames = 120;  // two seconds
  int changes = 0;
  for (auto [frame, before] = std::pair(0, looks()); frame < kFrames; ++frame) {
    Step();
    auto after = looks();
    changes += after != before;
    before = std::move(after);
  }
  // The number of whole steps that fit into the two seconds: with a step of 0.25 s it would be 8,
  // and 7 to 9 changes would pass. The margin of one allows for where the first step falls;
  // diamonds moving in every frame would go far beyond it.
  const int steps = FloorToInt(kFrames / 60.0 / BackgroundAnimator::kStepSeconds);
  EXPECT_GE(changes, steps - 1);
  EXPECT_LE(changes, steps + 1);
}

}  // namespace
}  // namespace tresk::ui
