/*
 * Checks easings, curves and tweens by stepping the game clock and reading where a node has got
 * to. The Tweens fixture moves one node and lets callbacks append marks to a string, which shows
 * in one comparison which moments came and in what order. End values are compared exactly, since a
 * finished tween must land on its target; values on the way get a tolerance of about a frame's
 * movement.
 */
#include "platform/base/clock.h"
#include "platform/engine/tween/tweens.h"
#include "support/engine/engine_test.h"

namespace tresk {
namespace {

TEST(Ease, EveryKindRunsFromZeroToOneWithoutAJump) {
  // Only kinds numbered below Ease::Step are covered, so a new smooth kind has to stand before it.
  for (int kind = 0; kind < static_cast<int>(Ease::Step); ++kind) {
    float last = 0;
    for (int i = 0; i <= 1000; ++i) {
      const float value = Evaluate(static_cast<Ease>(kind), static_cast<float>(i) / 1000);
      // The first round compares with 0 and so checks the start as well.
      ASSERT_NEAR(value, last, 0.05f) << kind << " at " << i;
      last = value;
    }
    EXPECT_EQ(last, 1);
  }
  // 1 - (1 - 0.5)² = 0.75.
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1);
}

TEST(AnimationCurve, FollowsItsKeysAndHoldsOutsideThem) {
  // The keys are out of order on purpose: the curve has to sort them by time.
  const AnimationCurve hill{{1, 0}, {0, 0}, {0.5f, 1}};
  EXPECT_EQ(hill.Evaluate(0.5f), 1);
  EXPECT_EQ(hill.Evaluate(0.25f), 0.5f);
  EXPECT_EQ(hill.Evaluate(7), 0);
  // Half a second into two is a quarter of the way from 10 to 20.
  EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 10, 2, 20).Evaluate(0.5f), 12.5f);
}

class Tweens : public EngineTest {
 protected:
  Tween Slide(float x, float seconds) {
    return tween::MoveAnchoredX(node, x, seconds).SetEase(Ease::Linear);
  }
  float X() const { return node.AnchoredPosition().x; }
  Action<> Note(char mark) {
    return {this, [this, mark] { notes += mark; }};
  }

  Node node = Node::Create("Moved");
  std::string notes;
};

TEST_F(Tweens, WaitsReadsItsStartLateAndEndsExactly) {
  const Tween slide = Slide(100.1f, 1).SetDelay(0.5f);
  slide.On(Tween::Moment::Complete, Note('c')).On(Tween::Moment::Kill, Note('k'));
  // Moved after the tween was made but before its delay ends, so the slide must start from 50. At
  // 1 s it is half done: 50 + 50.1 / 2 = 75.05.
  node.SetAnchoredPosition({50, 0});
  StepSeconds(1);
  EXPECT_NEAR(X(), 75, 1);
  StepSeconds(0.6);
  EXPECT_EQ(X(), 100.1f);
  EXPECT_EQ(notes, "ck");
  EXPECT_FALSE(slide);
}

TEST_F(Tweens, LoopsByType) {
  // After 1.25 s each is a quarter into its second round: from 0 again, on the way back from 100,
  // or onwards from 100.
  for (const auto& [type, expected] :
       {std::pair{LoopType::Restart, 25}, {LoopType::Yoyo, 75}, {LoopType::Incremental, 125}}) {
    node.SetAnchoredPosition({});
    Slide(100, 1).SetLoops(Tween::kForever, type);
    StepSeconds(1.25);
    EXPECT_NEAR(X(), expected, 1);
    // An endless tween does not finish by itself, and would pull the node along with the next
    // type's.
    tween::Kill(node);
  }
  EXPECT_EQ(tween::Count(), 0);
}

TEST_F(Tweens, PlaysBackwardsAndAgainWithoutAutoKill) {
  // Without this the tween would be gone once complete, and could not be played back.
  const Tween slide = Slide(100, 0.5f).SetAutoKill(false);
  slide.On(Tween::Moment::Complete, Note('c')).On(Tween::Moment::Rewind, Note('r'));
  StepSeconds(1);
  slide.PlayBackwards();
  StepSeconds(1);
  EXPECT_EQ(X(), 0);
  slide.PlayForward();
  StepSeconds(1);
  EXPECT_EQ(notes, "crc");
}

TEST_F(Tweens, UnscaledTimeRunsWhileTheGameIsPaused) {
  Clock::SetTimeScale(0);
  Slide(100, 0.1f).SetUnscaledTime();
  tween::Scale(node, 2, 0.1f);
  StepSeconds(0.5);
  EXPECT_EQ(X(), 100);
  EXPECT_EQ(node.LocalScale().x, 1);
}

TEST_F(Tweens, ASequenceKeepsItsOrderHoweverLongAFrameIs) {
  const Sequence sequence = tween::NewSequence().AppendCallback(Note('a'));
  sequence.Append(Slide(100, 0.01f).On(Tween::Moment::Complete, Note('b')))
      .Join(tween::Scale(node, 2, 0.02f))
      .AppendInterval(0.01f)
      .AppendCallback(Note('d'))
      .Append(Slide(10, 0.01f).SetRelative())
      .InsertCallback(0.015f, Note('c'))
      .SetLoops(2)
      .On(Tween::Moment::Complete, Note('!'));
  // One round is 0.02 for the slide and the longer scale beside it, 0.01 of waiting and 0.01 for
  // the second slide: 0.04, twice.
  EXPECT_FLOAT_EQ(sequence.Duration(), 0.08f);
  // A single frame passes both rounds, yet the marks must come by their times: b at 0.01, c at
  // 0.015, d at 0.03.
  RunFrame(0.1);
  EXPECT_EQ(notes, "abcdabcd!");
  // The second round slides to 100 again before adding 10, so the relative steps do not pile up to
  // 120.
  EXPECT_EQ(X(), 110);
}

TEST_F(Tweens, ASequenceReportsEveryWayOfEnding) {
  tween::NewSequence().On(Tween::Moment::Complete, Note('e'));
  const Sequence sequence = tween::NewSequence().AppendInterval(5).AppendCallback(Note('x'));
  sequence.On(Tween::Moment::Pause, Note('p')).On(Tween::Moment::Kill, Note('k'));
  Step();
  sequence.Pause().Kill();
  // Kill(true) completes the sequence first, so its callback runs although the interval has not
  // passed; the plain Kill above leaves x out.
  tween::NewSequence().AppendInterval(5).AppendCallback(Note('c')).Kill(true);
  EXPECT_EQ(notes, "epkc");
}

TEST_F(Tweens, ADestroyedTargetLeavesNothingRunningOrWaiting) {
  Slide(100, 1).SetLoops(Tween::kForever);
  tween::NewSequence().Append(Slide(1, 1)).SetLoops(Tween::kForever);
  tween::NewSequence().Append(Slide(1, 1)).On(Tween::Moment::Complete, Note('c'));
  Step();
  node.DestroyNow();
  StepSeconds(1.1);
  EXPECT_EQ(notes, "c");
  EXPECT_EQ(tween::Count(), 0);
}

TEST_F(Tweens, PunchesAndShakesComeBackAndTurnsTakeTheShortWay) {
  tween::Punch(node, property::kScale, 0.5f, 0.5f);
  tween::Shake(node, property::kAnchoredPosition, 20, 0.5f);
  node.SetLocalRotation(350);
  tween::Rotate(node, 10, 0.5f);
  Step(2);
  EXPECT_GT(node.LocalScale().x, 1.2f);
  EXPECT_GT(node.AnchoredPosition().Magnitude(), 5);
  // From 350 to 10 the short way is 20 forwards, not 340 back.
  EXPECT_GT(DeltaAngle(350, node.LocalRotation()), 0);
  StepSeconds(0.6);
  EXPECT_EQ(node.LocalScale(), Vector2::One());
  EXPECT_EQ(node.AnchoredPosition(), Vector2{});
}

TEST_F(Tweens, APathIsWalkedAtTheGivenSpeed) {
  const Path path({{0, 0}, {100, 0}, {100, 300}}, PathType::Linear);
  tween::Follow(node, path, 200, property::kAnchoredPosition).SetSpeedBased().SetEase(Ease::Linear);
  StepSeconds(1);
  // At 200 a second, one second covers the first 100 across and 100 of the way up. A frame moves
  // it about 3.3, hence the tolerance of 4.
  EXPECT_NEAR(Distance(node.AnchoredPosition(), Vector2{100, 100}), 0, 4);
}

}  // namespace
}  // namespace tresk
