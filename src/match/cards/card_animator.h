#pragma once

#include "platform/base/action.h"
#include "platform/engine/animation/animation_curve.h"
#include "platform/engine/scene/component.h"

namespace tresk::match {

class BaseCardSelector;
class CardController;

/// How a card lies. The position is in the world.
struct CardPose {
  Vector2 position;
  float rotation = 0;
  float scale = 1;
  Vector2 pivot = anchor::kCenter;
  bool faceDown = false;
};

/// How a card gets to its pose.
struct CardMotion {
  float duration = 0;
  AnimationCurve moving = AnimationCurve::Linear();
  AnimationCurve rotating = AnimationCurve::Linear();
  AnimationCurve scaling = AnimationCurve::Linear();
  Action<> onHalfway;
};

class ICardAnimator {
 public:
  virtual ~ICardAnimator() = default;
  /// Face down.
  virtual bool IsFlipped() const = 0;
  virtual bool IsAnimating() const = 0;
  /// From 0 to 1, which it may pass in a movement's last frame.
  virtual float AnimationProgress() const = 0;
  /// Takes over from a running movement or pulse. Empty when the card was placed at once.
  virtual RoutineHandle MoveToAnimation(const CardPose& target, CardMotion motion) = 0;
  virtual RoutineHandle FlipAnimation(float duration, const AnimationCurve& easingCurve) = 0;
  virtual void Pulse(bool enable, float startScale, float pulseScale,
                     const AnimationCurve& scalingCurve, float singleVariationDuration) = 0;
};

/// Moves, turns, flips and pulses one card view.
class CardAnimator : public Component, public ICardAnimator {
 public:
  bool IsFlipped() const override { return flipped_; }
  bool IsAnimating() const override { return progress_ != 0 && progress_ != 1; }
  float AnimationProgress() const override { return progress_; }
  RoutineHandle MoveToAnimation(const CardPose& target, CardMotion motion) override;
  RoutineHandle FlipAnimation(float duration, const AnimationCurve& easingCurve) override;
  void Pulse(bool enable, float startScale, float pulseScale, const AnimationCurve& scalingCurve,
             float singleVariationDuration) override;
  void InstantSetTransform(const CardPose& pose);

  void Awake() override;
  void Start() override { currentEulerAngles_ = GetNode().LocalEulerAngles(); }
  /// A view that has stopped must not hold the table back.
  void OnDisable() override { progress_ = 1; }

  Handle<BaseCardSelector> cardSelector;
  Handle<CardController> cardController;

 private:
  Routine Move(CardPose target, CardMotion motion);
  Routine Pulsate(float startScale, float pulseScale, AnimationCurve curve, float stepDuration);
  void SetFlipped(bool flipped);
  void Place(Vector2 position, Vector2 pivot, Vector3 angles, float scale);

  bool flipped_ = false;
  float progress_ = 0;
  Vector3 currentEulerAngles_;
  RoutineHandle pulse_;
};

/// What is left of a curve for a movement that takes over at `progress`: it sets out at speed.
AnimationCurve JoinCurve(const AnimationCurve& curve, float progress);

}  // namespace tresk::match
