/*
 * Asks the registered division hooks in order, with a plain default when none answers.
 */
#include "data/tables/club_division_hooks.h"

#include <algorithm>

#include "platform/engine/scene/registry.h"

namespace tresk::data {

std::string FirstClubDivision() {
  for (const ClubDivisionHooks& hooks : Registry<ClubDivisionHooks>::All()) {
    // The first hook that has this function decides, even if others follow.
    if (hooks.firstDivision) return hooks.firstDivision();
  }
  return "division0";
}

bool ChampionshipMultiplierEnabled(const Optional<std::string>& tableId, bool friendsMatch) {
  for (const ClubDivisionHooks& hooks : Registry<ClubDivisionHooks>::All()) {
    if (hooks.multiplierEnabled && hooks.multiplierEnabled(tableId, friendsMatch)) return true;
  }
  return false;
}

int ChampionshipMatchMultiplier(const Optional<std::string>& tableId, bool friendsMatch) {
  for (const ClubDivisionHooks& hooks : Registry<ClubDivisionHooks>::All()) {
    // Both functions are needed here, so a hook without a stored multiplier is passed over.
    if (!hooks.multiplierEnabled || !hooks.storedMultiplier) continue;
    // A stored 0 still plays at 1, so stakes are never multiplied away.
    if (hooks.multiplierEnabled(tableId, friendsMatch))
      return std::max(1, hooks.storedMultiplier());
  }
  return 1;
}

}  // namespace tresk::data
