#pragma once

#include <string>

#include "navigation/contexts/panel_context.h"

namespace tresk::club_wars {

/// Opens a panel for a tap, once the screen that is coming in is in; a tap that comes while
/// another navigation holds the navigator does nothing.
void OpenFromTap(std::string panel, Ref<navigation::IPanelContext> context = {});
/// The same for going back.
void BackFromTap();
/// Closes a popup that closes itself as the war changes, once the screen that is coming in is in:
/// only if it is then the panel on top. Its object stays while it is hidden and still hears the
/// war, and must not take another screen away.
void CloseFromTap(std::string panel);

}  // namespace tresk::club_wars
