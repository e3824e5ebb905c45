/*
 * Picks the icon for a set of prize kinds by going through the entries in order and loading the
 * first match's sprite.
 */
#include "store/prizes/prizes_aware_icon.h"

#include "ui/kit/pictures.h"

namespace tresk::store {

Optional<std::string> GetIconForPrizes(const List<PrizesIcon>& priorities,
                                       const List<std::string>& prizes) {
  for (const auto& entry : priorities) {
    // Order decides: an entry for Coins and Gems must precede one for Coins alone.
    if (entry.prizeTypes.All([&](const auto& type) { return prizes.Contains(type); })) {
      return entry.icon;
    }
  }
  return {};
}

Ref<Sprite> PrizesAwareIcon::GetIconForPrizes(const List<std::string>& prizes) const {
  const auto name = store::GetIconForPrizes(prizeIconPriorities, prizes);
  return name ? kit::SpriteNamed(*name) : nullptr;
}

}  // namespace tresk::store
