/*
 * Gives the climb the common special-event home button, handing its builder the art and the main
 * panel to open.
 */
#include "events/aycw/aycw_controller.h"
#include "events/aycw/aycw_views.h"
#include "events/framework/home_buttons.h"
#include "navigation/screens.h"

namespace tresk::events {

void BuildAYCWHomeButton(Node node, const std::string& art) {
  BuildUnifiedSpecialEventHomeButton(node, art, navigation::Opens(kAYCWMainPanel));
}

}  // namespace tresk::events
