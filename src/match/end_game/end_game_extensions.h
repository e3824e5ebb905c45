#pragma once

#include <array>

#include "rules/play/state_change.h"

namespace tresk::match {

/// A number for each team, by the team's index in the rules.
using TeamValues = std::array<int, 2>;

/// Sums over every hand of the match so far.
struct EndGameExtensions {
  static TeamValues GetMatchScores(const rules::TreskEndGame& endGame);
  static TeamValues GetMatchTreske(const rules::TreskEndGame& endGame);
};

}  // namespace tresk::match
