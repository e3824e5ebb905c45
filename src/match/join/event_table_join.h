#pragma once

#include "data/tables/table_config.h"
#include "foundation/async/promise.h"

namespace tresk::match {

/// Joins a feature's own table as the player, without an invite, behind "JoinRoomSpinner".
/// Fulfilled with true once joined or called off by the player, false when the join failed (a
/// time-out too): the feature then says so in its own way.
Promise<bool> JoinEventTable(Ref<data::TableConfig> table);

}  // namespace tresk::match
