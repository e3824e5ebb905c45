#pragma once

#include "platform/engine/scene/node.h"

namespace tresk::home {

/// Adds the player's coins and tokens to a row.
void AddBalances(const Node& bar);

}  // namespace tresk::home
