/*
 * Drives animators and a particle system through simulated time and checks what they do to a node.
 * An animator gets a controller built as a chain of states, clips and conditions; a test then sets
 * parameters, lets time pass with Step, StepSeconds or Advance, and reads the node's alpha, scale
 * or position. Clip events and state callbacks append marks to the fixture's Listener, so one
 * string shows both how often and in which order they ran. Errors raised while playing are looked
 * up in the log with TakeError.
 */
#include "platform/engine/animation/animator.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/particles/particle_system.h"
#include "support/engine/engine_test.h"

namespace tresk {
namespace {

struct Listener : Component {
  void Hear(char mark) { heard += mark; }
  std::string heard;
};

class Animators : public EngineTest {
 protected:
  static AnimatorController Fading() {
    return AnimatorController().Switch("Visible", {anim::Alpha().To(1, 0.5f, Ease::Linear)},
                                       {anim::Alpha().To(0, 0.5f, Ease::Linear)}, "Instant", true);
  }
  // Valid only once an animator has been added, as the fixture itself gives the node no
  // CanvasGroup.
  float Alpha() const { return node.Get<CanvasGroup>()->alpha; }

  // Must stay declared before listener, whose initializer adds a component to this node.
  Node node = Node::Create("Animated");
  Listener& listener = node.Add<Listener>();
};

TEST_F(Animators, ASwitchStartsOffAndTurnsRoundFromWhereItIs) {
  auto& animator = node.Add<Animator>(Fading());
  EXPECT_EQ(Alpha(), 0);
  Step();
  EXPECT_TRUE(animator.IsFinished());

  animator.SetBool("Visible", true);
  // Asked before any Step, so the answer has to change as soon as the parameter does.
  EXPECT_FALSE(animator.IsFinished()) << "the old state's end must not pass for the new one's";
  StepSeconds(0.25);
  animator.SetBool("Visible", false);
  StepSeconds(0.25);
  // A quarter second of the half-second fade brings alpha to 0.5. Turning round there starts from
  // 0.5, not from 1, so another quarter second halves it to 0.25. The tolerance allows for whole
  // frames.
  EXPECT_NEAR(Alpha(), 0.25f, 0.03f);
  StepSeconds(0.75);
  EXPECT_TRUE(animator.CurrentState().IsName("VisibleOff"));
  // The off state has now run 0.25 + 0.75 = 1 second on a clip of 0.5, and normalizedTime goes on
  // counting past 1.
  EXPECT_NEAR(animator.CurrentState().normalizedTime, 2, 0.05f);

  animator.SetBool("Instant", true);
  // A hashed name reaches the same parameter as the name itself.
  animator.SetBool(Animator::StringToHash("Visible"), true);
  Step();
  EXPECT_EQ(Alpha(), 1);
}

TEST_F(Animators, ParametersOutliveInactivityAndTheStateOnlyOnRequest) {
  node.SetActive(false);
  auto& animator = node.Add<Animator>(Fading());
  // Set while the node is inactive, and still in force in every round below.
  animator.SetBool("Visible", true);
  for (const bool keep : {false, false, true}) {
    // In the last round this changes only after the node has gone inactive, and the state is kept
    // all the same. In the second round alpha had already reached 1, so 0 shows that the state
    // started over.
    animator.keepStateOnDisable = keep;
    node.SetActive(true);
    EXPECT_EQ(Alpha(), keep ? 1 : 0);
    StepSeconds(0.6);
    EXPECT_EQ(Alpha(), 1);
    node.SetActive(false);
  }
}

TEST_F(Animators, ABoolThatStaysSetDoesNotPullTheLayerBack) {
  const auto hear = [this](char mark) { return [this, mark](Animator&) { listener.Hear(mark); }; };
  auto& animator = node.Add<Animator>(AnimatorController()
                                          .State("Hidden", {anim::Scale(0)})
                                          .State("Show", {anim::Scale(0).To(2, 0.2f)})
                                          .When("Visible")
                                          .OnEnter(hear('('))
                                          .OnExit(hear(')'))
                                          .Then("Idle")
                                          .State("Idle"));
  animator.SetBool("Visible", true);
  StepSeconds(1);
  // Visible is still true when Show has ended and Idle follows. Were the condition to pull the
  // layer back, a second "(" would be heard.
  EXPECT_EQ(listener.heard, "()");
  EXPECT_EQ(node.LocalScale().x, 1) << "what no clip moves any more goes back to rest";
}

TEST_F(Animators, ClipEventsFireOncePerPlayAndSurviveAFailingOne) {
  auto& animator =
      node.Add<Animator>(AnimatorController()
                             .State("Tick", {anim::Call(0, &Listener::Hear, 'a'),
                                             anim::Call(0.5f, &Listener::Hear, 'b')})
                             .Loop()
                             .State("Fail", {anim::Call(0, [] { throw Error("broken"); }),
                                             anim::Call(0.1f, &Listener::Hear, 'c')})
                             .When("Tier", Compare::Greater, 2));
  // The clip ends with its last event at 0.5, so one advance of 1.2 passes two loop ends: a and b
  // at 0 and 0.5, again at 0.5 and 1.0, then a at 1.0. That makes "ababa", and c comes from the
  // state Fail although the event before it throws.
  animator.Advance(1.2f);
  animator.SetInteger("Tier", 3);
  StepSeconds(1);
  EXPECT_EQ(listener.heard, "ababac");
  EXPECT_TRUE(TakeError("broken"));
}

TEST_F(Animators, ATriggerReachesEveryLayerOnceAndMovesFromTheLaidOutPlace) {
  const Node child = node.AddChild("Child");
  auto& animator =
      node.Add<Animator>(AnimatorController()
                             .OneShot("Hit", {anim::Move(0, 10).Wait(0.5f).Of("Child")})
                             .Layer()
                             .State("Calm")
                             .State("Hurt", {anim::Call(0, &Listener::Hear, 'h')})
                             .On("Hit")
                             .Blend(0.3f));
  animator.SetTrigger("Hit");
  Step();
  // Layers count from 0, so this is the second one, still within its blend of 0.3 seconds.
  EXPECT_TRUE(animator.IsInTransition(1));
  child.SetAnchoredPosition({5, 200});
  Step();
  // The clip adds its offset of 10 to the position set meanwhile, and once it is over the node is
  // back at that position, not at the one it had when the clip began.
  EXPECT_EQ(child.AnchoredPosition(), (Vector2{5, 210}));
  StepSeconds(1);
  EXPECT_EQ(child.AnchoredPosition(), (Vector2{5, 200}));
  EXPECT_EQ(listener.heard, "h");
}

TEST_F(Animators, UnknownNamesAreErrors) {
  auto& animator = node.Add<Animator>(Fading());
  animator.SetTrigger("Visibile");
  animator.Play("Nowhere");
  EXPECT_TRUE(TakeError("no parameter Visibile"));
  EXPECT_TRUE(TakeError("no state Nowhere"));
  // A wrong name at play time is only logged, but a controller that leads to a state it lacks is
  // refused at once.
  EXPECT_THROW(animator.SetController(AnimatorController().State("A").Then("B")), ArgumentError);
}

struct Floor : Component, IParticleCollisionHandler {
  void OnParticleCollision(ParticleSystem& system) override {
    ++hits;
    // Switching the messages off at the first one keeps hits at 1, however many particles land
    // later.
    system.sendCollisionMessages = false;
  }
  int hits = 0;
};

using Particles = EngineTest;

TEST_F(Particles, EmitByRateAndBurstLandAndDieOut) {
  auto& floor = Node::Create("Floor").Place(anchor::kCenter, {0, -200}, {500, 10}).Add<Floor>();
  auto& system = Node::Create("Coins").Add<ParticleSystem>(ParticleSettings{
      .rateOverTime = 30,
      .bursts = {{.count = 5, .cycles = 2, .interval = 0.5f}},
      .lifetime = 2,
      .gravity = 1000,
      .floor = floor.GetNode(),
  });
  system.sendCollisionMessages = true;
  system.Play();
  StepSeconds(1.5);
  // Two bursts of 5 and one second at 30 make 40, so emission has stopped by now; at 1.5 seconds
  // none has outlived its lifetime of 2.
  EXPECT_NEAR(system.ParticleCount(), 40, 1);
  // The floor's centre is at -200. Falling freely at 1000 for 1.5 seconds would take a particle
  // some 1125 units down.
  EXPECT_GT(system.GetMesh().Bounds().y, -220);
  EXPECT_EQ(floor.hits, 1);
  StepSeconds(2);
  EXPECT_FALSE(system.IsPlaying());
}

}  // namespace
}  // namespace tresk
