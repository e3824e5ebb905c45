#pragma once

#include "platform/base/list.h"
#include "platform/engine/math/rect.h"

namespace tresk::ui {

/// Whether `rect` covers none of the obstacles: touching one's edge is clear.
bool IsClear(const Rect& rect, const List<Rect>& obstacles);

/// How far to move `atRest` along `axis` (0 sideways, 1 up and down), from `low` to `high`, so
/// that it covers none of the obstacles: the move nearest to none; where no move within the range
/// is clear, the one where it covers least, the nearer of equals. What floats over a screen and
/// must leave its buttons and words in sight, as the toast's plate and a hint's bubble, stands so.
float NearestClearMove(const Rect& atRest, int axis, float low, float high,
                       const List<Rect>& obstacles);

}  // namespace tresk::ui
