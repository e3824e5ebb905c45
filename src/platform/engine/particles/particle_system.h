#pragma once

#include <vector>

#include "platform/engine/animation/animation_curve.h"
#include "platform/engine/graphics/graphic.h"
#include "platform/engine/graphics/sprite.h"

namespace tresk {

class ParticleSystem;

/// A component on a particle system's `floor` that hears of the particles landing there.
class IParticleCollisionHandler {
 public:
  virtual ~IParticleCollisionHandler() = default;
  virtual void OnParticleCollision(ParticleSystem& system) = 0;
};

/// How particles are born and how they move. Lengths are canvas units and angles degrees.
struct ParticleSettings {
  /// Each particle draws its own value between the two.
  struct Range {
    Range(float value) : min(value), max(value) {}
    Range(float min, float max) : min(min), max(max) {}

    float min;
    float max;
  };
  struct Burst {
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 1;
  };

  /// Plain squares without one.
  Ref<Sprite> sprite;
  /// Each particle takes one of them; white when there are none.
  std::vector<Color> colors;

  /// For how long `Play` emits, and whether it then starts over.
  float duration = 1;
  bool loop = false;
  bool playOnEnable = false;
  float rateOverTime = 0;
  std::vector<Burst> bursts;
  int maxParticles = 1000;

  /// Particles are born anywhere in a rectangle of this size around the object's pivot.
  Vector2 area;
  Range lifetime = 1;
  Range size = 24;
  Range speed = 200;
  /// 90 is up. Particles leave up to `spread` to either side of it.
  float direction = 90;
  float spread = 180;
  Range rotation = 0;
  /// Degrees a second about the viewing axis, and about the particle's own, as confetti tumbles.
  Range spin = 0;
  Range tumble = 0;

  /// Downwards on the screen, however the object is turned.
  float gravity = 0;
  /// How quickly the air slows a particle, per second.
  float drag = 0;
  /// Factors over a life that runs from 0 to 1.
  AnimationCurve sizeOverLife{{0, 1}};
  AnimationCurve alphaOverLife{{0.7f, 1}, {1, 0}};
  /// Whether particles stay behind when the object moves.
  bool worldSpace = false;

  /// Particles bounce on the top edge of this object, keeping that share of their speed.
  Node floor;
  float bounce = 0.4f;
};

/// Small sprites that are born, fly and fade, drawn on the canvas like any graphic. Deactivating
/// the object stops and clears it.
class ParticleSystem : public Graphic {
 public:
  explicit ParticleSystem(ParticleSettings settings = {});

  /// May be changed at any time.
  ParticleSettings settings;
  bool sendCollisionMessages = false;

  /// Begins to emit, unless it is emitting.
  void Play();
  /// Emits no more; the particles that are alive fly on.
  void Stop() { emitting_ = false; }
  void Clear();
  /// While it emits or has particles.
  bool IsPlaying() const { return emitting_ || !particles_.empty(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }

  /// At once, playing or not: around a point of the object's space, in a colour of their own.
  void Emit(int count, Vector2 position = {}, Optional<Color> color = {});

  const Sprite* MainSprite() const override { return settings.sprite.Get(); }
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 protected:
  void OnPopulateMesh(Mesh& mesh) override;

 private:
  struct Particle {
    Vector2 position;
    Vector2 velocity;
    Color color;
    float size;
    float lifetime;
    float rotation;
    float spin;
    float tumble;
    float age = 0;
  };

  void EmitFor(float seconds);
  /// True if a particle landed.
  bool Simulate(float seconds);
  void ReportCollision();

  std::vector<Particle> particles_;
  bool emitting_ = false;
  float time_ = 0;
  float owed_ = 0;  // the fraction of a particle that the rate has not yet paid out
};

}  // namespace tresk
