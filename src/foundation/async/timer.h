#pragma once

#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tresk {

/// Counts a duration in game time and raises events on the way, for wiring in a scene.
class Timer final : public Component {
 public:
  /// Starts a count from zero; one that is running is not stopped first.
  void Play();
  /// Makes the count end in the next frame, with `OnTimerEnd`. There is no resuming.
  void Pause();
  /// Ends the latest count without `OnTimerEnd`.
  void Stop(bool callEvent);
  void SetDuration(float value) { duration = value; }

  /// Adds up the frames' lengths, that of the first frame too.
  Routine Count();
  /// Reads the game clock instead, which is scaled all the same.
  Routine CountUnscaled();

  float duration = 0;
  /// Whether `Play` uses `CountUnscaled`.
  bool unscaledTime = false;
  /// False from `Play` to `Stop`, even when the count has ended by itself.
  bool Stopped = true;

  /// These two carry the duration.
  Event<float> OnTimerStart;
  Event<float> OnTimerEnd;
  Event<> OnTimerPause;
  Event<> OnStop;

 private:
  void Begin(double reading);

  bool count_ = false;
  double timer_ = 0;
  RoutineHandle currentRoutine_;
};

}  // namespace tresk
