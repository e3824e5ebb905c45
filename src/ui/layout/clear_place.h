#pragma once

#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "platform/engine/math/rect.h"

namespace tresk::ui {

/// Whether `rect` covers none of the obstacles: touching one's edge is clear.
bool IsClear(const Rect& rect, const List<Rect>& obstacles);

/// How far to move `atRest` along `axis` (0 sideways, 1 up and down), from `low` to `high`, so
/// that it covers none of the obstacles: the move nearest to none; where no move within the range
/// is clear, the one where it covers least, the nearer of equals. What floats over a screen and
/// must leave its buttons and words in sight, as a hint's bubble, stands so.
float NearestClearMove(const Rect& atRest, int axis, float low, float high,
                       const List<Rect>& obstacles);

/// What a plate keeps clear of where nothing near is clear, by how much each kind matters.
struct Obstacles {
  /// What must stay readable, as words, buttons and badges: one covered in part is covered whole.
  List<Rect> read;
  /// What is better left in sight, as a card's pictures: counted by the part covered.
  List<Rect> seen;
};

/// The same search where no move is wholly clear: of the moves clear of what must be read, the one
/// that covers least of what is seen, the nearer of equals; where none is, the one that covers
/// least of what must be read, then of what is seen, then the nearest. Plain background costs
/// nothing. `kept`, the move that a plate already stands at, stays unless another covers clearly
/// less, so that what covers about as much elsewhere does not make it jump to and fro.
float LeastCoveringMove(const Rect& atRest, int axis, float low, float high,
                        const Obstacles& obstacles, Optional<float> kept = {});

}  // namespace tresk::ui
