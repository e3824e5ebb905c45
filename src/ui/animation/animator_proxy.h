#pragma once

#include <functional>
#include <string>

#include "platform/engine/animation/animator.h"

namespace tresk::ui {

/// Passes calls on to an animator. While its own object is inactive it keeps them, and makes them
/// in order when it is enabled.
class AnimatorProxy : public Component {
 public:
  Handle<Animator> animator;
  bool keepAnimatorStateOnDisable = false;

  void SetTrigger(AnimatorKey key);
  void ResetTrigger(AnimatorKey key);
  void SetBool(AnimatorKey key, bool value);
  void SetBoolTrue(const std::string& name) { SetBool(name, true); }
  void SetBoolFalse(const std::string& name) { SetBool(name, false); }
  void SetFloat(AnimatorKey key, float value);
  void SetInteger(AnimatorKey key, int value);
  void Play(std::string state);

  // These act at once.
  bool IsPlaying() const { return animator->speed > 0; }
  bool IsPaused() const { return !IsPlaying(); }
  void Pause() { animator->speed = 0; }
  void Resume() { animator->speed = 1; }

  void OnEnable() override;

 private:
  using Call = std::function<void(Animator&)>;

  void DoOrSchedule(Call call);

  List<Call> onEnable_;
};

}  // namespace tresk::ui
