#pragma once

#include "platform/engine/scene/node.h"

namespace tresk::match {

void BuildGameTable(Node panel);

}  // namespace tresk::match
