#pragma once

#include <string>

#include "platform/engine/scene/node.h"

namespace tresk::store {
class SingleItemPriceSetter;
}

namespace tresk::events {

/// The continue's price in tokens, on the continue button: its setter, which names the
/// purchasable.
Handle<store::SingleItemPriceSetter> BuildContinuePrice(Node button);

/// The climb's button at home, from its bundle's picture: it opens "AYCWMainPanel".
void BuildAYCWHomeButton(Node node, const std::string& art);

}  // namespace tresk::events
