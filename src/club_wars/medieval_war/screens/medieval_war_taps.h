#pragma once

#include <string>

#include "navigation/contexts/panel_context.h"

namespace tresk::club_wars {

/// Opens a panel for a tap, once the screen that is coming in is in; a tap that comes while
/// another navigation holds the navigator does nothing.
void OpenFromTap(std::string panel, Ref<navigation::IPanelContext> context = {});
/// The same for going back.
void BackFromTap();

}  // namespace tresk::club_wars
