/*
 * Looks up the picture of a currency kind in the shared list and loads it.
 */
#include "data/currency/graphics.h"

namespace tresk::data {

Ref<Sprite> Graphics::GetCurrencyIcon(CurrencyType type, bool hd, bool useGroupIcons) const {
  const auto graphic = currencies.Find([type](const auto& entry) { return entry.type == type; });
  if (!graphic) return {};
  // For coins, useGroupIcons alone loads "ui/things/coins"; with hd as well it loads
  // "ui/things/coin".
  return Sprite::Load(useGroupIcons && !hd ? graphic->montagnola : graphic->sd);
}

}  // namespace tresk::data
