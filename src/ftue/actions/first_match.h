#pragma once

#include "foundation/async/promise.h"

namespace tresk::ftue {

/// Where the start-up leads a 2023 newcomer who did not ask for the tutorial: into the first
/// match, at once, while the flow has not passed it; otherwise the tutorial counts as skipped and
/// the flow as completed. Fulfilled with whether a match was joined instead of home.
Promise<bool> JoinDueFirstMatch();

}  // namespace tresk::ftue
