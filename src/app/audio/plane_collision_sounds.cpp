/*
 * Prepares three sound items on its own node in Awake, and on a collision plays the one that fits
 * its currency type.
 */
#include "app/audio/plane_collision_sounds.h"

#include "app/audio/app_sounds.h"
#include "app/audio/audio_controller.h"
#include "foundation/services/service_locator.h"

namespace tresk::app {

void PlaneCollisionSounds::Awake() {
  constexpr float kVolume = 0.6f;
  const auto effects = ServiceLocator::FxController();
  const auto sounds = ServiceLocator::AppSounds();
  if (!effects || !sounds) return;
  effects->SetAudioItem(GetNode(), sounds->coinsFloor, coinSound_, kVolume);
  effects->SetAudioItem(GetNode(), sounds->tokensFloor, tokenSound_, kVolume);
  effects->SetAudioItem(GetNode(), sounds->xpFloor, xpSound_, kVolume);
}

void PlaneCollisionSounds::OnParticleCollision(ParticleSystem& system) {
  using enum data::CurrencyType;
  const auto effects = ServiceLocator::FxController();
  if (!effects) return;
  // Switching the messages off keeps a burst of 20 coins from sounding 20 times.
  system.sendCollisionMessages = false;
  // Any type other than Coins and Tokens gets the xp sound. PlaySound ignores an item that Awake
  // could not prepare.
  effects->PlaySound(type == Coins ? coinSound_ : type == Tokens ? tokenSound_ : xpSound_);
}

}  // namespace tresk::app
