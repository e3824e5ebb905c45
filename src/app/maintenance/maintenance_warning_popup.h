#pragma once

#include "platform/engine/scene/node.h"

namespace tresk::app {

inline constexpr char kMaintenanceWarningPopup[] = "MaintenanceWarningPopup";

/// Counts down to the end of the first popup of a `PopupDataPanelContext`.
void BuildMaintenanceWarningPopup(Node popup);

}  // namespace tresk::app
