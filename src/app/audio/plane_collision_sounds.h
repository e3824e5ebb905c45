#pragma once

#include "data/currency/currency_type.h"
#include "platform/engine/particles/particle_system.h"

namespace tresk {
class AudioSource;
}

namespace tresk::app {

/// A floor that sounds once for each particle system whose coins, tokens or stars land on it.
class PlaneCollisionSounds : public Component, public IParticleCollisionHandler {
 public:
  data::CurrencyType type = data::CurrencyType::Coins;

  void Awake() override;
  void OnParticleCollision(ParticleSystem& system) override;

 private:
  Handle<AudioSource> coinSound_;
  Handle<AudioSource> tokenSound_;
  Handle<AudioSource> xpSound_;
};

}  // namespace tresk::app
