#pragma once

#include <array>

#include "rules/play/state_change.h"

namespace tresk::rules {

/// Each team's points, by the team's index, over every hand of the match so far.
std::array<int, 2> MatchScoreSums(const TreskEndGame& endGame);
/// Each team's treske, the same way.
std::array<int, 2> MatchTreskeSums(const TreskEndGame& endGame);

}  // namespace tresk::rules
