#pragma once

#include "platform/sdk/stand_in.h"

namespace tresk::sdk {

/// Shows a plain dialog over everything, as the phone's system would. True if the player accepts.
Task<bool> ShowSystemDialog(const DialogTexts& texts);
/// Whether one of those dialogs covers the game now.
bool SystemDialogShown();

}  // namespace tresk::sdk
