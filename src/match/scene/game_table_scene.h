#pragma once

#include "platform/engine/scene/node.h"

namespace tresk::match {

/// The table's own bar, with the menu and the score, which stays in sight over the end screen.
inline constexpr float kStripHeight = 96;

void BuildGameTable(Node panel);

}  // namespace tresk::match
