#pragma once

#include "foundation/async/promise.h"

namespace tresk::ftue {

/// Where the start-up leads a 2023 newcomer who did not ask for the tutorial: into the first
/// match, at once, while the flow has not passed it; to its chest, while that ended match's chest
/// is unpaid; otherwise the tutorial counts as skipped and the flow as completed. Fulfilled with
/// whether a match or the chest was opened instead of home.
Promise<bool> JoinDueFirstMatch();

/// Whether the first match of the player's road is the 2023 one, with its welcome gift at the end.
bool OnTheRoadOfTheFirstMatch();
/// Joins that match again, for a player who left it before its end: only its end, with the gift,
/// completes the first run of that road. Fulfilled with whether it was joined.
Promise<bool> JoinTheFirstMatch();
/// Notes, as a match ends, that it was the first match and its chest, the welcome gift, is owed: a
/// later start whose first run is not over offers that chest, rather than counting the tutorial as
/// skipped.
void NoteTheFirstMatchEnded();

}  // namespace tresk::ftue
