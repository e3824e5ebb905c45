#pragma once

#include "platform/engine/animation/animation_curve.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/input/pointer_events.h"
#include "platform/engine/math/color.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"

namespace tresk {
class ParticleSystem;
}

// What a scratch cover sounds like and throws off, beside the cover on the same object.
namespace tresk::ui {

class Scratch;

enum class DragDirection { UNDEFINED, UP, DOWN, LEFT, RIGHT };

/// A looping rub that two sources play in turns, crossfaded, louder as the finger moves faster;
/// it starts again when the stroke turns (higher as it goes faster, on the way down), and stops
/// when the finger lifts or rests.
class ScratchAudioController : public Component, public IDragHandler {
 public:
  Handle<AudioSource> frame1;
  Handle<AudioSource> frame2;
  /// How the one that plays hands over to the next, over the share of the crossfade.
  AnimationCurve fadeOutCurve = AnimationCurve::Linear(0, 1, 1, 0);
  AnimationCurve fadeInCurve = AnimationCurve::Linear(0, 0, 1, 1);
  bool loopEnabled = false;
  float draggingSpeed = 1;
  float lastVolumeComputed = 1;
  DragDirection currentDraggingDirection = DragDirection::UNDEFINED;

  void Start() override { loopEnabled = true; }
  void OnDisable() override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent&) override {
    dragging_ = false;
    StopPlaying();
  }
  void StopPlaying() { loopEnabled = false; }
  float GetPitch() const;
  float GetVolume();
  void PlayUp() { Play(1); }
  void PlayDown() { Play(GetPitch()); }

 private:
  void Play(float pitch);
  void CountStillFrame();
  Routine PlayLoop();

  RoutineHandle loop_;
  bool dragging_ = false;
  int framesStill_ = 0;
};

/// Throws a few particles from under the finger while the cover is being scratched.
class ScratchParticleController : public Component, public IDragHandler {
 public:
  Handle<ParticleSystem> particles;
  Color particleColor = Color::White();
  int minParticles = 1;
  int maxParticles = 5;
  bool emit = false;

  void OnScratchStarted(Scratch&) { emit = true; }
  void OnScratchDone(Scratch&) { emit = false; }
  bool IsInsideRect(Vector2 local) const;
  void OnDrag(PointerEvent& event) override;
};

}  // namespace tresk::ui
