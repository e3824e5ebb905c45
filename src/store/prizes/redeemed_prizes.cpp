/*
 * Passes a feature's paid prizes and chest points on to the registered listeners, skipping one
 * whose callback is not set.
 */
#include "store/prizes/redeemed_prizes.h"

#include "platform/engine/scene/registry.h"

namespace tresk::store {

void TellPrizesRedeemed(const List<Ref<data::IExtendedPrize>>& prizes,
                        const cloud::TeamChestV2Points& chestPoints) {
  for (const auto& listener : Registry<PrizesRedeemedListener>::All()) {
    if (listener.heard) listener.heard(prizes, chestPoints);
  }
}

}  // namespace tresk::store
