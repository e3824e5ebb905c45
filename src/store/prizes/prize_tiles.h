#pragma once

#include <string>

#include "platform/engine/scene/template.h"

namespace tresk::store {

/// The tile of a currency prize, whose icon follows the prize's kind.
void BuildCurrencyPrizeTile(Node node);
/// A tile with a fixed icon, for a prize that names its template.
Template PrizeTileOf(std::string icon, bool hideTextIfOne = false);
/// The same, saying how long the prize lasts.
Template TemporaryPrizeTileOf(std::string icon);

/// The chest of "ChestRedeemPanel", for features that have none of their own.
void BuildPrizeChest(Node node);
void BuildChestRedeemPanel(Node panel);

}  // namespace tresk::store
