/*
 * Takes a chest from waiting to ready, with its glow, to opened, with bursts of its currencies.
 * Every opening runs through `PlayOpening`, a coroutine that shakes the closed picture, picks what
 * lies inside, swaps the pictures and starts the particles. Readiness lives in `ready_`; a request
 * made while the node is inactive also waits in `readyOnShow_` for `OnEnable`. Opening and closing
 * clear both, so an older request can't light the glow again.
 */
#include "store/prizes/chest/prize_chest.h"

#include <algorithm>

#include "app/audio/app_sounds.h"
#include "app/audio/plane_collision_sounds.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/delay.h"
#include "platform/engine/tween/tweens.h"

namespace tresk::store {

void PrizeChest::Awake() {
  const auto effects = ServiceLocator::FxController();
  const auto sounds = ServiceLocator::AppSounds();
  if (!effects || !sounds) return;
  effects->SetAudioItem(GetNode(), sounds->chestOpening, openingSound_, 1);
  effects->SetAudioItem(GetNode(), sounds->newChestUnlock, newUnlockSound_, 1);
  effects->SetAudioItem(GetNode(), sounds->chestUnlock, unlockSound_, 0.5f);
}

void PrizeChest::SetReady(bool ready) {
  // Ready or waiting, the chest is shut until its next opening.
  if (closed) closed->GetNode().SetActive(true);
  if (opened) opened->GetNode().SetActive(false);
  if (GetNode().ActiveInHierarchy()) {
    ServiceLocator::Log()->Verbose("[PrizeChest] Ready set to {0} at once", ready);
    ApplyReady(ready);
  } else {
    ServiceLocator::Log()->Verbose("[PrizeChest] Ready {0} deferred to the next showing", ready);
    // The latest request wins: ready and then waiting, both while hidden, ends as waiting, and the
    // next showing makes no sound.
    ready_ = ready;
    readyOnShow_ = ready;
  }
}

void PrizeChest::ApplyReady(bool ready) {
  // Just the step from not ready to ready sounds, so a repeated `SetReady(true)` on a shown chest
  // stays silent.
  const bool unlocked = ready && !ready_;
  ready_ = ready;
  if (glow) glow.SetActive(ready_);
  if (unlocked) SoundNewUnlock();
}

void PrizeChest::OnEnable() {
  if (const Optional<bool> ready = std::exchange(readyOnShow_, {})) {
    ServiceLocator::Log()->Verbose("[PrizeChest] Deferred ready {0} applied", *ready);
    // `SetReady` has already stored the value in `ready_`; without this reset a deferred ready
    // would look like no change, and its sound would be lost.
    ready_ = false;
    ApplyReady(*ready);
  } else if (glow) {
    glow.SetActive(ready_);
  }
}

void PrizeChest::ShowOpened() {
  ready_ = false;
  readyOnShow_ = {};
  if (glow) glow.SetActive(false);
  if (closed) closed->GetNode().SetActive(false);
  if (opened) opened->GetNode().SetActive(true);
}

void PrizeChest::OpenInstant() { Open(100, {}); }

void PrizeChest::Close() {
  ready_ = false;
  readyOnShow_ = {};
  if (glow) glow.SetActive(false);
  if (closed) closed->GetNode().SetActive(true);
  if (opened) opened->GetNode().SetActive(false);
}

void PrizeChest::SetEnabled(bool enabled) {
  for (const auto& image : chestImages) {
    if (image) image->color = enabled ? Color::White() : disabledColor;
  }
}

void PrizeChest::OpenTest() {
  Open(1, {{data::CurrencyType::Coins, 100}, {data::CurrencyType::Tokens, 5}});
}

Promise<> PrizeChest::Open(List<data::Currency> currencies) {
  return PlayOpening(1, std::move(currencies));
}

void PrizeChest::Open(float speed, List<data::Currency> currencies) {
  PlayOpening(speed, std::move(currencies)).Forget();
}

void PrizeChest::PrepareParticles(const List<data::Currency>& currencies) {
  // All systems are switched off first, so that a kind missing from this opening doesn't show from
  // an earlier one.
  for (const auto* kind : {&coins, &tokens, &xp}) {
    for (const auto& system : *kind) {
      if (system) system->GetNode().SetActive(false);
    }
  }
  const auto switchOn = [](const List<Handle<ParticleSystem>>& systems, int count) {
    for (int i = 0; i < std::min(count, systems.Count()); ++i) {
      if (!systems[i]) continue;
      systems[i]->GetNode().SetActive(true);
      systems[i]->sendCollisionMessages = true;
      systems[i]->Play();
    }
  };
  for (const auto& currency : currencies) {
    if (currency.value < 1) continue;
    switch (currency.type) {
      case data::CurrencyType::Coins:
        switchOn(coins, coins.Count());
        break;
      case data::CurrencyType::XP:
        switchOn(xp, xp.Count());
        break;
      case data::CurrencyType::Tokens:
        // One system per token: of five systems, 3 tokens start three and 12 start all five. The
        // minimum is taken in 64 bits, before the cast, so a huge amount can't wrap.
        switchOn(tokens, static_cast<int>(std::min<std::int64_t>(currency.value, tokens.Count())));
        break;
      default:
        break;
    }
  }
}

void PrizeChest::ShowInside(const List<data::Currency>& currencies) {
  if (!opened || !coinsInside || !tokensInside) return;
  const auto& shown = opened->GetSprite();
  if (shown != coinsInside && shown != tokensInside) return;
  // An instant opening, which knows no prizes, keeps what the chest showed last.
  if (currencies.IsEmpty()) return;
  const auto held = [&](data::CurrencyType kind) {
    return currencies.Any(
        [&](const data::Currency& each) { return each.value >= 1 && each.type == kind; });
  };
  // Entries below 1 count as absent: 5 tokens with 0 coins show the tokens, 5 tokens with 100
  // coins show the coins. XP alone shows the coins too.
  const bool tokensAlone =
      held(data::CurrencyType::Tokens) && currencies.All([](const data::Currency& each) {
        return each.value < 1 || each.type == data::CurrencyType::Tokens;
      });
  opened->SetSprite(tokensAlone ? tokensInside : coinsInside);
}

Task<> PrizeChest::PlayOpening(float speed, List<data::Currency> currencies) {
  // A hidden chest opens when it is shown.
  while (!GetNode().ActiveInHierarchy()) co_await NextFrame();
  // Speed 1 takes 0.45 + 0.8 = 1.25 seconds, speed 2 half of that. The floor of 0.01 keeps a zero
  // or negative speed from giving an infinite or negative delay.
  const float pace = 1 / std::max(speed, 0.01f);
  if (closed && speed < 100) {
    SoundOpening();
    tween::Shake(closed->GetNode(), property::kRotation, 12, 0.45f * pace);
    co_await Delay(0.45 * pace);
  }
  ShowInside(currencies);
  ShowOpened();
  // From speed 100 up, the opening ends with the pictures swapped: no unlock sound, punch or
  // particles.
  if (speed >= 100) co_return;
  SoundUnlock();
  if (opened) tween::Punch(opened->GetNode(), property::kScale, 0.25f, 0.35f * pace);
  PrepareParticles(currencies);
  co_await Delay(0.8 * pace);
}

void PrizeChest::SoundOpening() {
  if (const auto effects = ServiceLocator::FxController()) effects->PlaySound(openingSound_);
}

void PrizeChest::SoundUnlock() {
  if (const auto effects = ServiceLocator::FxController()) effects->PlaySound(unlockSound_);
}

void PrizeChest::SoundNewUnlock() {
  if (const auto effects = ServiceLocator::FxController()) effects->PlaySound(newUnlockSound_);
}

}  // namespace tresk::store
