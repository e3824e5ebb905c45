/*
 * Builds the nodes of the prize tiles: a currency tile directly, and the fixed-icon ones through
 * templates that run later, once for each tile.
 */
#include "store/currency/currency_panel.h"
#include "store/prizes/currency_prize.h"
#include "store/prizes/generic_prizes.h"
#include "store/prizes/prize_tiles.h"
#include "ui/kit/kit.h"

namespace tresk::store {
void BuildCurrencyPrizeTile(Node node) {
  const auto tile = kit::PrizeTile(kit::AsColumn(node), "Tile", {.size = 140});
  auto& element = node.Add<CurrencyPrizeElement>();
  element.value = tile;
  kit::Appear(node, kit::Entrance::Pop);  // each tile pops in as it is revealed
  // Off by default; set while building, so that it already holds when the factory fills the tile.
  element.registerCGASource = true;
  auto& panel = node.Add<CurrencyPanel>();
  panel.icons.Add(tile.icon);
  element.panel = panel;
}

Template PrizeTileOf(std::string icon, bool hideTextIfOne) {
  // Captured by value, since the template outlives this call.
  return [icon, hideTextIfOne](Node node) {
    AddPrizeTile<ExtendedPrizeElement>(node, icon).element.hideTextIfOne = hideTextIfOne;
  };
}

Template TemporaryPrizeTileOf(std::string icon) {
  return [icon](Node node) { AddPrizeTile<GenericTemporaryVirtualGoodPrizeElement>(node, icon); };
}

}  // namespace tresk::store
