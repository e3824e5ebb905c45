/*
 * Picks pictures from ordered lists, where the first matching entry wins.
 */
#include "store/currency/graphics.h"

namespace tresk::store {

Ref<Sprite> Graphics::GetCurrencyIcon(data::CurrencyType type, bool hd, bool useGroupIcons) const {
  const auto graphic = currencies.Find([type](const auto& entry) { return entry.type == type; });
  if (!graphic) return {};
  // With useGroupIcons, Coins load "ui/things/coins"; adding hd goes back to "ui/things/coin".
  return Sprite::Load(useGroupIcons && !hd ? graphic->montagnola : graphic->sd);
}

Optional<std::string> GetIconForPrizes(const List<PrizesIcon>& priorities,
                                       const List<std::string>& prizes) {
  for (const auto& entry : priorities) {
    // Extra prizes do not matter: an entry of {A} takes prizes A and B before a later {A, B} is
    // tried.
    if (entry.prizeTypes.All([&](const auto& type) { return prizes.Contains(type); })) {
      return entry.icon;
    }
  }
  return {};
}

}  // namespace tresk::store
