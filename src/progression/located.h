#pragma once

#include "foundation/services/located.h"

// The locator's getters of this folder's controllers that are not written yet. Whoever writes one
// moves its line beside the class.
namespace tresk::progression {
class SeasonPassController;
class SeasonPassSpecialTablesController;
}  // namespace tresk::progression

TRESK_LOCATED(SeasonPassController, progression::SeasonPassController)
TRESK_LOCATED(SeasonPassSpecialTablesController, progression::SeasonPassSpecialTablesController)
