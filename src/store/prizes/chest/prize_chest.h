#pragma once

#include <string>

#include "app/audio/audio_controller.h"
#include "data/currency/currency.h"
#include "foundation/async/promise.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/particles/particle_system.h"
#include "platform/engine/scene/routine.h"

namespace tresk::app {
class PlaneCollisionSounds;
}

namespace tresk::store {

/// The chest that a player taps to open: it glows while it is ready, and bursts open with the
/// currencies that it holds. What is asked of it while it is hidden waits for its next showing.
class PrizeChest : public Component {
 public:
  void Ready() { SetReady(true); }
  /// Applied now when the chest is shown, else when it is shown next. It shuts an opened chest.
  void SetReady(bool ready);
  /// At speed 1. Fulfilled when the opening has ended. Coins, tokens and experience among the
  /// currencies burst out of it.
  Promise<> Open(List<data::Currency> currencies);
  /// Faster for a higher speed; a hidden chest opens when it is shown.
  void Open(float speed, List<data::Currency> currencies);
  /// Shows it open at once, without prizes.
  void OpenInstant();
  /// Shut again, and not ready.
  void Close();
  /// Its pictures white, or tinted with `disabledColor`.
  void SetEnabled(bool enabled);
  void OpenTest();

  /// Played by the opening, and by a chest that becomes ready.
  void SoundOpening();
  void SoundUnlock();
  void SoundNewUnlock();

  void Awake() override;
  void OnEnable() override;

  Handle<Image> closed;
  Handle<Image> opened;
  /// Shown while it is ready.
  Node glow;
  /// The bursts of each kind; a token's burst is one system for each token, up to their number.
  List<Handle<ParticleSystem>> coins;
  List<Handle<ParticleSystem>> tokens;
  List<Handle<ParticleSystem>> xp;
  /// Where each kind's particles land, and sound.
  Handle<app::PlaneCollisionSounds> coinsPlane;
  Handle<app::PlaneCollisionSounds> tokensPlane;
  Handle<app::PlaneCollisionSounds> xpPlane;
  List<Handle<Image>> chestImages;
  /// What the open chest shows inside: coins, or the tokens of a chest that holds tokens alone.
  /// A chest whose `opened` was given a picture of its own keeps it.
  Ref<Sprite> coinsInside;
  Ref<Sprite> tokensInside;
  Color disabledColor = Color::Hex(0x8a8a8a);
  /// The prize id that the features' redeem analytics give this chest.
  std::string analyticsChestType = "chest";

 private:
  Task<> PlayOpening(float speed, List<data::Currency> currencies);
  void PrepareParticles(const List<data::Currency>& currencies);
  void ShowInside(const List<data::Currency>& currencies);
  void ShowOpened();
  void ApplyReady(bool ready);

  bool ready_ = false;
  Optional<bool> readyOnShow_;
  app::AudioItem openingSound_;
  app::AudioItem unlockSound_;
  app::AudioItem newUnlockSound_;
};

}  // namespace tresk::store
