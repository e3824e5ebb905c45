#pragma once

#include <string_view>

#include "navigation/minigame_cell.h"

namespace tresk::minigames {

using navigation::MinigameCell;

/// What a minigame's screen does when its event's countdown ends: it gives way to home, and a toast
/// says the event is over in the text of `key`, or `fallback` in a language that lacks it.
void LeaveTheEndedEvent(std::string_view key, std::string_view fallback);

}  // namespace tresk::minigames
