#pragma once

#include "navigation/slots.h"

namespace tresk::match {

/// The table's named places, which the features fill from their own `Install`:
/// `app.Add(TablePiece{.slot = TableSlot::Seat, .build = ...})`. `build` gets the place and the
/// seat's index counter-clockwise from the player's, or -1 where the place is not a seat's.
enum class TableSlot {
  /// Each seat's object, over its badge and under its hand: the chat's balloons.
  Seat,
  /// The table's screen, over the strip and under the tutorial's switches: the chat's button
  /// ("Chat/ChatButton", which the table keeps clear of the middle) and its receiver.
  Screen,
};
using TablePiece = navigation::Slot<TableSlot, int>;

}  // namespace tresk::match
