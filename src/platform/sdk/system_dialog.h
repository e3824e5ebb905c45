#pragma once

#include "platform/sdk/stand_in.h"

namespace tresk::sdk {

/// Shows a plain dialog over everything, as the phone's system would. True if the player accepts;
/// false if the player declines, or leaves it unanswered for `givesUpAfter` of real time.
Task<bool> ShowSystemDialog(const DialogTexts& texts, TimeSpan givesUpAfter = TimeSpan::MaxValue());
/// Whether one of those dialogs covers the game now.
bool SystemDialogShown();
/// Ends once the dialog that covers the game now has been answered, at once if none does: what
/// waits for that costs no frame meanwhile.
Task<> UntilSystemDialogAnswered();

}  // namespace tresk::sdk
