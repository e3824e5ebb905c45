#pragma once

namespace tresk {
class RefCounted;
}  // namespace tresk

namespace tresk::detail {

/// Whether the code being resumed or dropped is a wait whose owner is destroyed, as a closed
/// screen's coroutine, whose guards run on its way out.
bool RunningForADestroyedOwner();
/// The owner of the wait being resumed, as the component whose coroutine goes on once its call has
/// been answered; null outside a resumed wait, or for a destroyed owner.
RefCounted* RunningObject();

}  // namespace tresk::detail
