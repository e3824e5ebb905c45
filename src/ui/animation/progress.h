#pragma once

#include <functional>

#include "platform/engine/scene/routine.h"

namespace tresk::ui {

/// For routines: calls `show` once a frame, this one included, with a share that grows evenly to
/// exactly 1 over `seconds` of game time, and ends in the frame after that. `seconds` may be 0.
Routine Progress(float seconds, std::function<void(float)> show);

}  // namespace tresk::ui
