#pragma once

#include "platform/base/cancellation.h"
#include "platform/base/task.h"

namespace tresk {

/// Waits for game time to reach the next multiple of `period`, whenever it began: what steps a few
/// times a second on the same beat, or on beats of which one divides the other, shares its frames.
Task<> DelayToBeat(double period, const CancellationToken& token = {});

}  // namespace tresk
