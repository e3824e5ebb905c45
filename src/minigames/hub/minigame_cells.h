#pragma once

#include "navigation/minigame_cell.h"

namespace tresk::minigames {

using navigation::MinigameCell;

}  // namespace tresk::minigames
