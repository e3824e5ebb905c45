#pragma once

#include <string>

#include "platform/engine/scene/node.h"

namespace tresk::events {

/// The climb's button at home, from its bundle's picture: it opens "AYCWMainPanel".
void BuildAYCWHomeButton(Node node, const std::string& art);

}  // namespace tresk::events
