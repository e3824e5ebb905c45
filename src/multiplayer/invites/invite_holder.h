#pragma once

#include "data/tables/table_config.h"
#include "platform/engine/scene/node.h"

namespace tresk::multiplayer {

/// Puts the picture of the table, with its mode, in place of what the placeholder showed. Nothing
/// changes while the table's art is not loaded.
void ShowInviteHolder(const Node& placeholder, const Ref<data::TableConfig>& table);

}  // namespace tresk::multiplayer
