/*
 * Animates one card view with routines that write its position, pivot, angles and scale frame by
 * frame. MoveToAnimation stops what runs, reshapes the curves if a movement was cut short, and
 * starts Move, or places the card at once. The shared progress_ tells the rest of the table how
 * far the movement is: strictly 0 or 1 counts as idle. SetFlipped keeps the selector's picture in
 * step with the side that the angles show.
 */
#include "match/cards/card_animator.h"

#include "match/cards/card_controller.h"
#include "match/cards/card_selector.h"
#include "platform/base/beat.h"
#include "platform/base/clock.h"
#include "platform/base/delay.h"
#include "platform/engine/math/scalar.h"

namespace tresk::match {

namespace {

constexpr float kOneFrame = 0.0001f;

float FlipAngle(bool faceDown) { return faceDown ? 180 : 0; }

}  // namespace

// Walks the keys from the last to the first, copies those from `progress` on, and moves the
// nearest earlier one to time 0 with a new outgoing slope. With keys at 0 and 1 and a progress of
// 0.4, the key at 1 is kept and gives the slope (2 - 1) * pi / 4, about 0.79, with which the key
// at 0 then starts. A progress of 0 or 1 means that nothing was interrupted, so the curve stays as
// it is.
AnimationCurve JoinCurve(const AnimationCurve& curve, float progress) {
  if (progress <= 0 || progress >= 1) return curve;
  AnimationCurve joined;
  float slope = 0;
  for (auto key = curve.Keys().rbegin(); key != curve.Keys().rend(); ++key) {
    if (key->time < progress) {
      joined.AddKey({0, key->value, 0, slope});
      break;
    }
    joined.AddKey(*key);
    slope = (2 - key->time) * kPi / 4;
  }
  return joined;
}

void CardAnimator::Awake() {
  if (!cardSelector) cardSelector = GetNode().Get<BaseCardSelector>();
  if (!cardController) cardController = GetNode().Get<CardController>();
}

RoutineHandle CardAnimator::MoveToAnimation(const CardPose& target, CardMotion motion) {
  StopAllRoutines();
  // Has to come before progress_ is reset, because IsAnimating reads it. At so short a duration
  // the first step of an ordinary frame already takes Move past its end.
  if (motion.duration == 0 && IsAnimating()) motion.duration = kOneFrame;
  const float interruptedAt = std::exchange(progress_, 0);
  if (motion.duration > 0 && GetNode().ActiveInHierarchy()) {
    for (AnimationCurve* curve : {&motion.moving, &motion.rotating, &motion.scaling}) {
      *curve = JoinCurve(*curve, interruptedAt);
    }
    return StartRoutine(Move(target, std::move(motion)));
  }
  SetFlipped(target.faceDown);
  InstantSetTransform(target);
  progress_ = 1;
  return {};
}

RoutineHandle CardAnimator::FlipAnimation(float duration, const AnimationCurve& easingCurve) {
  const Node& node = GetNode();
  if (flipped_ && node.LocalEulerAngles().y == 0) return {};
  // Position, rotation, scale and pivot are the present ones, so the card turns face down on the
  // spot.
  return MoveToAnimation({node.Position().XY(), node.LocalRotation(), node.LocalScale().x,
                          cardController->Pivot(), true},
                         {.duration = duration, .rotating = easingCurve});
}

void CardAnimator::Pulse(bool enable, float startScale, float pulseScale,
                         const AnimationCurve& scalingCurve, float singleVariationDuration) {
  // The old pulse is stopped in either case, so that two never write the scale in turn. Switching
  // off leaves the scale where the last step put it.
  std::exchange(pulse_, {}).Stop();
  if (!enable) return;
  pulse_ = StartRoutine(Pulsate(startScale, pulseScale, scalingCurve, singleVariationDuration));
}

void CardAnimator::InstantSetTransform(const CardPose& pose) {
  Place(pose.position, pose.pivot, {0, FlipAngle(pose.faceDown), pose.rotation}, pose.scale);
}

Routine CardAnimator::Move(CardPose target, CardMotion motion) {
  const Vector2 position = GetNode().Position().XY();
  const Vector2 pivot = cardController->Pivot();
  const float scale = GetNode().LocalScale().x;
  const Vector3 angles = currentEulerAngles_;
  // The turn takes the short way round: from 350 to 10 degrees DeltaAngle gives 20, so the end is
  // 370 and the card does not swing back through 340.
  const Vector3 endAngles{0, FlipAngle(target.faceDown),
                          angles.z + DeltaAngle(angles.z, target.rotation)};
  for (float i = 0; i < 1;) {
    // MoveToAnimation starts this routine for durations above 0 only, which this division relies
    // on.
    i += Clock::DeltaTime() / motion.duration;
    const float moved = motion.moving.Evaluate(i);
    const float turned = motion.rotating.Evaluate(i);
    Place(Lerp(position, target.position, moved), Lerp(pivot, target.pivot, moved),
          Lerp(angles, endAngles, turned), Lerp(scale, target.scale, motion.scaling.Evaluate(i)));
    // Halfway through a flip the card stands at 90 degrees, edge on, so the change of picture is
    // not seen.
    if (turned >= 0.5f) SetFlipped(target.faceDown);
    // Emptying the action as it is taken makes it run once, though this test holds in each later
    // frame too.
    if (i >= 0.5f) std::exchange(motion.onHalfway, {}).InvokeIfSet();
    progress_ = i;
    co_await NextFrame();
  }
  SetFlipped(target.faceDown);
  // Lands on the exact pose, whatever the curves give at their end, and brings an angle such as
  // 370 back to 10.
  InstantSetTransform(target);
  progress_ = 1;
}

Routine CardAnimator::Pulsate(float startScale, float pulseScale, AnimationCurve curve,
                              float stepDuration) {
  // A card grows by a few pixels in each swell, a pixel or so from one step to the next, which
  // needs no frame between: a frame at every step would keep the whole hand drawing. The steps
  // fall on a beat that the turn's ring shares.
  constexpr double kStepSeconds = 1.0 / 16;
  // Runs until it is stopped. PingPong rises for one stepDuration and falls for the next: with 0.5
  // seconds, a time of 0.75 gives 0.25, a share of one half on the way down.
  for (double start = Clock::Time();;) {
    const auto time = static_cast<float>(Clock::Time() - start);
    const float share = InverseLerp(0, stepDuration, PingPong(time, stepDuration));
    GetNode().SetLocalScale(Lerp(startScale, pulseScale, curve.Evaluate(share)));
    co_await DelayToBeat(kStepSeconds);
  }
}

void CardAnimator::SetFlipped(bool flipped) {
  // TurnOver is a toggle, so it may be called for a real change only; Move calls this in frame
  // after frame with the same value.
  if (std::exchange(flipped_, flipped) != flipped && cardSelector) cardSelector->TurnOver();
}

void CardAnimator::Place(Vector2 position, Vector2 pivot, Vector3 angles, float scale) {
  const Node& node = GetNode();
  // The pivot goes first, because SetPivot shifts the node to hold the picture still. After
  // SetPosition that shift would push the card off its place.
  cardController->SetPivot(pivot);
  node.SetPosition({position, node.Position().z});
  node.SetLocalEulerAngles(angles);
  node.SetLocalScale(scale);
  currentEulerAngles_ = angles;
}

}  // namespace tresk::match
