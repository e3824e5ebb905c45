#pragma once

#include <string>

#include "foundation/async/promise.h"

namespace tresk::match {

/// The way off a table that the player leaves: back to the screen the table was entered from, or
/// to `fallback` where none was kept. A way back that fails, as that screen's entry broken by the
/// network, still takes the player off the table, to `fallback`: the table that the navigator
/// brings back would take no second leave.
Promise<> LeaveTheTable(std::string fallback);

}  // namespace tresk::match
