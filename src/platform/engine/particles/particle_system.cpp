/*
 * Moves particles on the CPU and draws each as one quad. Every `LateUpdate` of a playing system
 * first ages, moves and removes particles, then emits what the elapsed time calls for, and marks
 * the mesh for `OnPopulateMesh` to rebuild. Positions and velocities are kept in the object's
 * space, or in the world's with `settings.worldSpace`, so the methods that read or write them
 * convert through the node's matrix.
 */
#include "platform/engine/particles/particle_system.h"

#include "platform/base/clock.h"
#include "platform/base/numbers.h"
#include "platform/base/random.h"

namespace tresk {
namespace {

float Draw(ParticleSettings::Range range) {
  return Random::Shared().NextFloat(range.min, range.max);
}

// How many of a burst's cycles begin before that time.
int CyclesBefore(const ParticleSettings::Burst& burst, float time) {
  // A cycle that begins exactly at `time` is not yet counted, so a burst at 0 fires in the first
  // step. With a start of 0.5, an interval of 0.25 and 3 cycles, time 0.6 gives 1, 1.0 gives 2,
  // and later times stop at 3.
  if (time <= burst.time) return 0;
  if (burst.interval <= 0) return burst.cycles;
  return std::min(CeilToInt((time - burst.time) / burst.interval), burst.cycles);
}

}  // namespace

// In the body, `settings` would name the parameter, which has been moved from; the member needs
// `this->`.
ParticleSystem::ParticleSystem(ParticleSettings settings) : settings(std::move(settings)) {
  raycastTarget = false;
}

void ParticleSystem::Play() {
  // The clock and the owed fraction restart only when emission was off, so a repeated call does
  // not begin the duration again.
  if (!std::exchange(emitting_, true)) time_ = owed_ = 0;
}

void ParticleSystem::Clear() {
  particles_.clear();
  // Needed here because `LateUpdate` returns early once nothing is emitting or alive, and would
  // not mark the mesh.
  SetVerticesDirty();
}

void ParticleSystem::Emit(int count, Vector2 position, Optional<Color> ownColor) {
  const Affine toSpace = settings.worldSpace ? GetNode().WorldMatrix() : Affine{};
  const List<Color> colors = settings.colors;
  // Cut to the room left: with 990 of 1000 alive, asking for 25 gives 10. A negative result emits
  // nothing.
  for (count = std::min(count, settings.maxParticles - ParticleCount()); count > 0; --count) {
    const Vector2 offset = settings.area * Vector2{Draw({-0.5f, 0.5f}), Draw({-0.5f, 0.5f})};
    const float heading = settings.direction + Draw({-settings.spread, settings.spread});
    const Color drawn = colors.IsEmpty() ? Color::White() : Random::Shared().Pick(colors);
    particles_.push_back({
        .position = toSpace.Apply(position + offset),
        .velocity = toSpace.ApplyToVector(Affine::Rotation(heading).xAxis * Draw(settings.speed)),
        .color = ownColor.ValueOr(drawn),
        .size = Draw(settings.size),
        .lifetime = Draw(settings.lifetime),
        .rotation = Draw(settings.rotation),
        .spin = Draw(settings.spin),
        .tumble = Draw(settings.tumble),
    });
  }
}

void ParticleSystem::OnEnable() {
  Graphic::OnEnable();
  if (settings.playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
  // Were `emitting_` left on, the system would resume when enabled again, even without
  // `playOnEnable`.
  Stop();
  Clear();
  Graphic::OnDisable();
}

void ParticleSystem::LateUpdate() {
  if (!IsPlaying()) return;
  // Comes before `EmitFor`, so newborn particles are first drawn where they were born, at age 0.
  const bool landed = Simulate(Clock::DeltaTime());
  if (emitting_) EmitFor(Clock::DeltaTime());
  SetVerticesDirty();
  // Comes last, when no loop runs over `particles_`, as a handler may call `Emit` or `Clear` on
  // this system.
  if (landed) ReportCollision();
}

void ParticleSystem::OnPopulateMesh(Mesh& mesh) {
  const Affine toLocal = settings.worldSpace ? GetNode().WorldMatrix().Inverse() : Affine{};
  const Vector2 spriteSize = settings.sprite ? settings.sprite->Size() : Vector2::One();
  // The longer side becomes 1, so a particle's size is the length of that side: a 64 by 32 sprite
  // gives (1, 0.5).
  const Vector2 shape = spriteSize / std::max(spriteSize.x, spriteSize.y);
  const auto corners = Corners(Rect::FromCenter({}, shape));
  const auto uvs = Corners(kWholeSprite);
  mesh.spriteScale = shape * settings.size.max / spriteSize;

  for (const Particle& particle : particles_) {
    const float life = particle.age / particle.lifetime;
    const float size = particle.size * settings.sizeOverLife.Evaluate(life);
    // Tumbling is drawn by narrowing the width: at 90 degrees the quad is edge-on with no width,
    // and beyond that it is mirrored.
    const float facing = std::cos(particle.tumble * particle.age * kDegreesToRadians);
    const Affine place = toLocal * Affine::Translation(particle.position) *
                         Affine::Rotation(particle.rotation + particle.spin * particle.age) *
                         Affine::Scale({size * facing, size});
    const Color shade =
        particle.color.WithAlpha(particle.color.a * Clamp01(settings.alphaOverLife.Evaluate(life)));
    std::array<Vertex, 4> quad;
    for (std::size_t i = 0; i < quad.size(); ++i)
      quad[i] = {place.Apply(corners[i]), uvs[i], shade};
    mesh.AddQuad(quad);
  }
}

void ParticleSystem::EmitFor(float seconds) {
  const float from = time_;
  time_ = std::min(from + seconds, settings.duration);
  // When looping, the rate pays for the whole step, even past the end; otherwise only up to
  // `duration`. At 10 a second, a step of 0.25 owes 2.5: two are emitted and 0.5 is carried over.
  owed_ += settings.rateOverTime * (settings.loop ? seconds : time_ - from);
  int count = FloorToInt(owed_);
  owed_ -= static_cast<float>(count);
  for (const auto& burst : settings.bursts) {
    count += burst.count * (CyclesBefore(burst, time_) - CyclesBefore(burst, from));
  }
  if (count > 0) Emit(count);
  if (time_ < settings.duration) return;
  time_ = 0;
  emitting_ = settings.loop;
}

bool ParticleSystem::Simulate(float seconds) {
  const Affine toWorld = settings.worldSpace ? Affine{} : GetNode().WorldMatrix();
  // World up in the particles' space, its length kept on purpose to turn world depths into that
  // space: under an object scaled by 2 it is (0, 0.5), and a depth of 10 lifts by 5. `upward` is
  // the direction alone.
  const Vector2 up = toWorld.Inverse().ApplyToVector({0, 1});
  const Vector2 upward = up.Normalized();
  // Exponential, so two half steps slow a particle as much as one whole step.
  const float slowing = std::exp(-settings.drag * seconds);
  const float floorY = settings.floor ? settings.floor.WorldRect().YMax() : 0;

  bool landed = false;
  for (Particle& particle : particles_) {
    particle.age += seconds;
    particle.velocity = (particle.velocity - upward * (settings.gravity * seconds)) * slowing;
    particle.position += particle.velocity * seconds;
    if (!settings.floor) continue;
    const float depth = floorY - toWorld.Apply(particle.position).y;
    const float rise = Dot(particle.velocity, upward);
    // A particle already rising is left alone, or the reflection would send it back down.
    if (depth <= 0 || rise >= 0) continue;
    particle.position += up * depth;
    // Taking away twice the rise reverses it, then `bounce` scales the whole velocity, sideways
    // too: a rise of -100 becomes 40 at 0.4.
    particle.velocity = (particle.velocity - upward * (2 * rise)) * settings.bounce;
    landed = true;
  }
  std::erase_if(particles_, [](const Particle& one) { return one.age >= one.lifetime; });
  return landed;
}

void ParticleSystem::ReportCollision() {
  // Reached only after a landing, which requires a floor; handlers hear once a frame, however many
  // particles landed.
  if (!sendCollisionMessages) return;
  for (const auto& handler : settings.floor.GetAll<IParticleCollisionHandler>()) {
    handler->OnParticleCollision(*this);
  }
}

}  // namespace tresk
