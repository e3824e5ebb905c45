/*
 * Turns drags over a scratch cover into a rubbing sound and bursts of particles. Drag events set
 * the speed and direction and start a coroutine at each turn, which then runs frame by frame,
 * takes its volume from that speed and alternates two audio sources. `loopEnabled` joins the two
 * sides: clearing it ends the loop at its next check, and a later movement starts it again. The
 * particles share no state with the sound.
 */
#include "ui/scratch/scratch_effects.h"

#include <algorithm>

#include "platform/base/clock.h"
#include "platform/base/random.h"
#include "platform/engine/particles/particle_system.h"
#include "ui/kit/buttons.h"

namespace tresk::ui {
namespace {

constexpr float kSpeedScale = 0.125F;
/// A finger that rests this many frames on the cover silences the rub.
constexpr int kStillFrames = 2;

}  // namespace

void ScratchAudioController::OnDisable() {
  loopEnabled = false;
  dragging_ = false;
  for (const auto& source : {frame1, frame2}) {
    if (source) source->SetVolume(1);
  }
}

void ScratchAudioController::OnBeginDrag(PointerEvent& event) {
  dragging_ = true;
  framesStill_ = 0;
  draggingSpeed = 1;
  for (const auto& source : {frame1, frame2}) {
    if (source) source->SetVolume(1);
  }
  const bool up = event.delta.y >= 0;
  currentDraggingDirection = up ? DragDirection::UP : DragDirection::DOWN;
  up ? PlayUp() : PlayDown();
}

void ScratchAudioController::OnDrag(PointerEvent& event) {
  using enum DragDirection;
  const Vector2 moved = event.delta;
  draggingSpeed = moved.Magnitude();
  if (draggingSpeed > 0) framesStill_ = 0;
  const bool stopped = !loopEnabled;
  const auto turn = [&](DragDirection to) {
    currentDraggingDirection = to;
    to == UP || to == RIGHT ? PlayUp() : PlayDown();
  };
  const DragDirection now = currentDraggingDirection;
  // Up and right count as one way, down and left as the other, and the vertical part is judged
  // first. While the loop runs and the direction is UP, a move of (5, 0) changes nothing, but (5,
  // -1) turns to DOWN. A stopped loop starts on any movement.
  if (moved.y > 0 && (stopped || now == DOWN || now == LEFT)) {
    turn(UP);
  } else if (moved.y < 0 && (stopped || now == RIGHT || now == UP)) {
    turn(DOWN);
  } else if (moved.x > 0 && (stopped || now == DOWN || now == LEFT)) {
    turn(RIGHT);
  } else if (moved.x < 0 && (stopped || now == RIGHT || now == UP)) {
    turn(LEFT);
  }
}

float ScratchAudioController::GetPitch() const {
  return std::clamp(draggingSpeed * kSpeedScale, 0.97F, 1.07F);
}

float ScratchAudioController::GetVolume() {
  const float target = draggingSpeed * kSpeedScale;
  // Each call moves 60% of the way to the target, so the loop calls it once a frame for both
  // sources. At speed 0 the volume falls from 1 to 0.4, 0.16, then the floor of 0.1.
  lastVolumeComputed =
      std::clamp(lastVolumeComputed + (target - lastVolumeComputed) * 0.6F, 0.1F, 1.0F);
  return lastVolumeComputed;
}

void ScratchAudioController::Play(float pitch) {
  loop_.Stop();
  if (!kit::SoundsEnabled() || !frame1 || !frame2) return;
  frame1->SetPitch(pitch);
  frame2->SetPitch(pitch);
  loop_ = StartRoutine(PlayLoop());
}

// A finger that rests while it touches stops the rub; it starts again as the finger moves.
void ScratchAudioController::CountStillFrame() {
  if (dragging_ && ++framesStill_ > kStillFrames) loopEnabled = false;
}

Routine ScratchAudioController::PlayLoop() {
  loopEnabled = true;
  Handle<AudioSource> first = frame1;
  Handle<AudioSource> second = frame2;
  // With a length of 0 neither timed loop would run, and the outer one would spin without reaching
  // `co_await`.
  const float length = std::max(first->clip.Length(), 0.05F);
  const float overlap = length * 2 / 3;
  while (loopEnabled) {
    first->SetVolume(1);
    second->SetVolume(0);
    if (!first->IsPlaying()) first->Play();
    // The first plays alone for two thirds of its length, then hands over to the second.
    for (float played = 0; loopEnabled && played < overlap; played += Clock::DeltaTime()) {
      const float volume = GetVolume();
      for (const auto& source : {first, second}) {
        if (source->IsPlaying()) source->SetVolume(volume);
      }
      CountStillFrame();
      co_await NextFrame();
    }
    const float span = length / 1.5F;
    // Lowers both curves so that the fade starts at the current volume: at 0.4 the offset is 0.6,
    // and the default curves start the first at 0.4 and bring the second up towards it.
    const float offset = 1 - first->Volume();
    for (float left = span; loopEnabled && left > 0; left -= Clock::DeltaTime()) {
      const float p = 1 - left / span;
      first->SetVolume(fadeOutCurve.Evaluate(p) - offset);
      second->SetVolume(fadeInCurve.Evaluate(p) - offset);
      if (!second->IsPlaying()) second->Play();
      CountStillFrame();
      co_await NextFrame();
    }
    first->Stop();
    // The source that faded in plays on as the first, without a restart.
    std::swap(first, second);
  }
  first->Stop();
  second->Stop();
}

// Measures from the local origin as the centre, edges included: a size of 200 by 100 takes x from
// -100 to 100.
bool ScratchParticleController::IsInsideRect(Vector2 local) const {
  const Vector2 half = GetNode().Size() / 2;
  return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y;
}

void ScratchParticleController::OnDrag(PointerEvent& event) {
  if (!emit || !particles) return;
  const Vector2 local = event.PositionIn(GetNode());
  if (!IsInsideRect(local)) return;
  const int count = Random::Shared().Next(minParticles, std::max(minParticles + 1, maxParticles));
  particles->Emit(count, particles->GetNode().WorldToLocal(GetNode().LocalToWorld(local)),
                  particleColor);
}

}  // namespace tresk::ui
