#pragma once

#include <functional>
#include <string>

#include "platform/base/optional.h"

namespace tresk::data {

/// What the club divisions tell the floors below them, from their own `Install` with
/// `app.Add(ClubDivisionHooks{...})`. Without them a club starts in "division0" and every table
/// plays at 1.
struct ClubDivisionHooks {
  /// The id of the lowest configured division.
  std::function<std::string()> firstDivision;
  /// Whether the player's club plays the championship now, so that a match at that table (at any,
  /// without one) is played at the chosen multiplier.
  std::function<bool(const Optional<std::string>& tableId, bool friendsMatch)> multiplierEnabled;
  /// The multiplier that the player chose.
  std::function<int()> storedMultiplier;
};

std::string FirstClubDivision();
bool ChampionshipMultiplierEnabled(const Optional<std::string>& tableId, bool friendsMatch);
/// The multiplier of a match at that table: every way into a table asks for it.
int ChampionshipMatchMultiplier(const Optional<std::string>& tableId, bool friendsMatch);

}  // namespace tresk::data
