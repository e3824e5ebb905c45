#include "store/prizes/chest/prize_chest.h"

#include "platform/base/delay.h"
#include "platform/engine/tween/tweens.h"

namespace tresk::store {

void PrizeChest::SetReady(bool ready) {
  ready_ = ready;
  // Ready or waiting, the chest is shut until its next opening.
  if (closed) closed->GetNode().SetActive(true);
  if (opened) opened->GetNode().SetActive(false);
  if (GetNode().ActiveInHierarchy() && glow) glow.SetActive(ready_);
}

void PrizeChest::OnEnable() {
  if (glow) glow.SetActive(ready_);
}

void PrizeChest::ShowOpened() {
  ready_ = false;
  if (glow) glow.SetActive(false);
  if (closed) closed->GetNode().SetActive(false);
  if (opened) opened->GetNode().SetActive(true);
}

void PrizeChest::OpenInstant() { ShowOpened(); }

Promise<> PrizeChest::Open(List<data::Currency> currencies) {
  return PlayOpening(std::move(currencies));
}

Task<> PrizeChest::PlayOpening(List<data::Currency> currencies) {
  if (closed) {
    tween::Shake(closed->GetNode(), property::kRotation, 12, 0.45f);
    co_await Delay(0.45);
  }
  ShowOpened();
  if (opened) tween::Punch(opened->GetNode(), property::kScale, 0.25f, 0.35f);
  for (const auto& currency : currencies) {
    const auto found = bursts.find(currency.type);
    if (found != bursts.end() && found->second) found->second->Play();
  }
  co_await Delay(0.8);
}

}  // namespace tresk::store
