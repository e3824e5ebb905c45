#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/engine/animation/animator.h"

namespace tresk::ui {

/// Sets animator triggers at random moments while it is enabled, so that a picture seems alive.
class RandomAnimationTrigger : public Component {
 public:
  struct RandomTrigger {
    std::string triggerName;
    /// Average firings a second.
    float rate = 1;
    /// The bounds of a wait; a `maxTime` of 0 or less is none.
    float minTime = 0;
    float maxTime = 0;
    bool triggerOnEnable = false;

    float DrawWait() const;
  };

  List<RandomTrigger> randomTriggers;
  /// One timer, paced by the first entry, fires any of them; otherwise each has its own.
  bool sequential = false;
  /// That of its own object when unset.
  Handle<Animator> animator;
  bool pause = false;

  void Trigger(int i);
  void SetPaused(bool paused) { pause = paused; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { StopAllRoutines(); }

 private:
  Routine RunTimer(int paceIndex);
};

/// Makes the last state of a controller set triggers, either of which may be empty:
/// `SetAnimatorTrigger{.exitTrigger = "Blink"}.AttachTo(AnimatorController().State("Wake", clip))`.
struct SetAnimatorTrigger {
  std::string enterTrigger;
  std::string exitTrigger;

  AnimatorController&& AttachTo(AnimatorController&& controller) const;
};

/// Turns the calls of clip events into events.
class RaiseOnAnimationEvent : public Component {
 public:
  Event<> OnEvent;
  Event<const std::string&> OnStringEvent;
  Event<int> OnIntEvent;
  Event<float> OnFloatEvent;

  void RaiseEvent() { OnEvent.Raise(); }
  void RaiseStringEvent(const std::string& value) { OnStringEvent.Raise(value); }
  void RaiseIntEvent(int value) { OnIntEvent.Raise(value); }
  void RaiseFloatEvent(float value) { OnFloatEvent.Raise(value); }
};

}  // namespace tresk::ui
