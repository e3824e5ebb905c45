#pragma once

#include <string>

#include "platform/engine/animation/animator.h"

namespace tresk::ui {

/// Sets an animator's bool once some time has passed without a reset, as for a hint that appears
/// when the player is idle.
class AnimateAfterTimeout : public Component {
 public:
  float timeout = 0;
  /// The name of the bool.
  std::string animatorState;
  bool startTimerOnEnable = false;
  Handle<Animator> animator;

  void ResetTimer();
  /// Pausing also clears the bool; resuming counts on from where it stood.
  void PauseTimer(bool paused);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void StartIfIdle();
  Routine CountDown();

  float currentTime_ = 0;
  RoutineHandle routine_;
  bool paused_ = false;
};

}  // namespace tresk::ui
