#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "navigation/slots.h"

namespace tresk::match {

/// The table's named places, which the features fill from their own `Install`:
/// `app.Add(TablePiece{.slot = TableSlot::Seat, .build = ...})`. `build` gets the place and the
/// seat's index counter-clockwise from the player's, or -1 where the place is not a seat's.
enum class TableSlot {
  /// Each seat's object, over its badge and under its hand: the chat's balloons.
  Seat,
  /// The table's screen, over the strip and under the tutorial's switches: the chat's button
  /// ("Chat/ChatButton", which the table keeps clear of the middle) and its receiver, and the small
  /// popups of a milestone reached ("MilestoneReached") and of an achievement unlocked
  /// ("AchievementUnlocked").
  Screen,
  /// Above the right-hand seat of a table for four, which the table keeps clear of the middle:
  /// the piggy bank's button, whose component is an `ITablePiggy`.
  Piggy,
  /// The table's panel itself, before its frame: the fillers that act as it is entered (the ads'
  /// switch-off).
  Panel,
};
using TablePiece = navigation::Slot<TableSlot, int>;

/// The piggy bank's button at a table: the table shows its piggy as it starts, and the stake flies
/// into it as the match begins.
class ITablePiggy {
 public:
  virtual ~ITablePiggy() = default;

  /// Shows the piggy of that id.
  virtual Promise<> ShowPiggy(std::string id) = 0;
  /// Then the button reads again with the amounts that include this match.
  virtual Promise<> Animate() = 0;
  virtual Promise<> SetPiggy() = 0;
};

}  // namespace tresk::match
