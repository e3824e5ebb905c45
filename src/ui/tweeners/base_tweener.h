#pragma once

#include "platform/base/event.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/tween/tween.h"

namespace tresk::ui {

/// A component that owns one tween, which buttons and clips play back and forth. The settings and
/// the end events belong to the tween made at waking; one made after that was killed has neither.
class BaseTweener : public Component {
 public:
  bool ignoresContainer = false;
  /// Of one loop.
  float duration = 0;
  bool ignoresTimescale = false;
  float delay = 0;
  bool relative = false;
  bool speedBased = false;
  Ease ease = Ease::OutQuad;
  int loops = 0;
  LoopType loopType = LoopType::Restart;
  bool useCurve = false;
  AnimationCurve tweenCurve;
  bool autoKill = false;
  bool autoPlay = false;

  Event<> OnPlay;
  Event<> OnRewind;
  Event<> OnPlayEnd;
  Event<> OnRewindEnd;
  Event<> OnKill;

  /// These go on from where the tween stands.
  void Play();
  void Rewind();
  void RewindFromEnd();
  /// Back to the start, without any event.
  void ResetTween();
  void Kill();

  void Awake() override { TweenSetup(); }

 protected:
  /// An empty tween means that there is nothing to play.
  virtual Tween AssignTween() = 0;

 private:
  void TweenSetup();
  void Revive();

  Tween tween_;
  bool resetting_ = false;
};

/// Drives the tweeners on and below its object as one.
class TweenersContainer : public Component {
 public:
  bool fetchOnAwake = true;
  List<Handle<BaseTweener>> tweeners;

  Event<> OnPlay;
  Event<> OnRewind;
  /// Each is raised only once: when as many ends have been heard as there are tweeners.
  Event<> OnAllPlayEnd;
  Event<> OnAllRewindEnd;

  void FetchTweeners();
  void Play();
  void Rewind();
  void ResetTweens() { ForEach(&BaseTweener::ResetTween); }
  void Stop() { ForEach(&BaseTweener::Kill); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ForEach(void (BaseTweener::*operation)()) const;
  void TweenerPlayEndHandler();
  void TweenerRewindEndHandler();

  int playEndCount_ = 0;
  int rewindEndCount_ = 0;
};

}  // namespace tresk::ui
