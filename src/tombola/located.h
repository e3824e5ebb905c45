#pragma once

#include "foundation/services/located.h"

// The locator's getters of this folder's controllers that are not written yet. Whoever writes one
// moves its line beside the class.
namespace tresk::tombola {
class TicketController;
}  // namespace tresk::tombola

TRESK_LOCATED(TicketController, tombola::TicketController)
