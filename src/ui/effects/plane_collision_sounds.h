#pragma once

#include "data/currency_type.h"
#include "platform/base/action.h"
#include "platform/engine/particles/particle_system.h"

namespace tresk::ui {

/// A floor that sounds once for each particle system whose coins, tokens or stars land on it.
class PlaneCollisionSounds : public Component, public IParticleCollisionHandler {
 public:
  data::CurrencyType type = data::CurrencyType::Coins;
  // TODO(app): at Awake make these play AppSounds' coinsFloor, tokensFloor and xpFloor at volume
  // 0.6.
  Action<> coinSound;
  Action<> tokenSound;
  Action<> xpSound;

  void OnParticleCollision(ParticleSystem& system) override {
    using enum data::CurrencyType;
    const Action<>& sound = type == Coins ? coinSound : type == Tokens ? tokenSound : xpSound;
    if (!sound) return;
    system.sendCollisionMessages = false;
    sound();
  }
};

}  // namespace tresk::ui
