#pragma once

#include "foundation/services/located.h"

// The locator's getters of this folder's controllers that are not written yet. Whoever writes one
// moves its line beside the class.
namespace tresk::club_wars {
class FatRaceController;
}  // namespace tresk::club_wars

TRESK_LOCATED(FatRaceController, club_wars::FatRaceController)
