#pragma once

#include "foundation/services/located.h"

// The locator's getters of this folder's controllers that are not written yet. Whoever writes one
// moves its line beside the class.
namespace tresk::competitions {
class ClubDivisionChampionshipController;
}  // namespace tresk::competitions

TRESK_LOCATED(ClubDivisionChampionshipController, competitions::ClubDivisionChampionshipController)
