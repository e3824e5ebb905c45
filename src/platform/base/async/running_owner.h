#pragma once

namespace tresk::detail {

/// Whether the code being resumed or dropped is a wait whose owner is destroyed, as a closed
/// screen's coroutine, whose guards run on its way out.
bool RunningForADestroyedOwner();

}  // namespace tresk::detail
