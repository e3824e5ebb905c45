#pragma once

#include <string>

#include "platform/engine/scene/template.h"
#include "ui/kit/displays.h"
#include "ui/kit/layout.h"
#include "ui/kit/motion.h"

namespace tresk::store {

/// A prize's tile with a fixed icon, as the chests and the strips of prizes show it: its element of
/// kind `Element`, whose value is the tile's amount, and the tile, for the kind's own parts.
template <class Element>
struct PrizeTileParts {
  Element& element;
  kit::Piece<kit::AmountParts> tile;
};

/// Lays `node` out as a prize's tile that pops in as it is revealed.
template <class Element>
PrizeTileParts<Element> AddPrizeTile(Node node, std::string icon) {
  kit::AsColumn(node);
  const auto tile = kit::PrizeTile(node, "Tile", {.icon = std::move(icon), .size = 140});
  auto& element = node.Add<Element>();
  element.value = tile;
  kit::Appear(node, kit::Entrance::Pop);
  return {element, tile};
}

/// The tile of a currency prize, whose icon follows the prize's kind.
void BuildCurrencyPrizeTile(Node node);
/// A tile with a fixed icon, for a prize that names its template.
Template PrizeTileOf(std::string icon, bool hideTextIfOne = false);
/// The same, saying how long the prize lasts.
Template TemporaryPrizeTileOf(std::string icon);

/// The chest of "ChestRedeemPanel", for features that have none of their own.
void BuildPrizeChest(Node node);
/// The glow of a chest built on `node`, as a feature's own chest takes it: it pulses, keeps within
/// the chest's room as `BuildPrizeChest`'s does, and sizes its "Closed" and "Opened" with it.
Node BuildPrizeChestRays(Node node);
void BuildChestRedeemPanel(Node panel);

}  // namespace tresk::store
