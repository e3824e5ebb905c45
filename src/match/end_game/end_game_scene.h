#pragma once

#include "navigation/slots.h"
#include "platform/engine/scene/node.h"

namespace tresk::match {

class EndGameUI;

/// Furnishes an empty object of the table's scene. The caller sets the screen's `cardsManager` and
/// `captureRecorder`.
Handle<EndGameUI> BuildEndGame(Node node);

/// The end screen's named places, which the features fill from their own `Install`:
/// `app.Add(EndGameRow{.slot = EndGameSlot::Rows, .build = ...})`. `build` gets the place and the
/// screen's `EndGameUI`.
enum class EndGameSlot {
  /// Under the coins and tokens won, above the choices, top to bottom: what else the match paid
  /// (league points, the club chest's points, pickaxes, tickets).
  Rows,
  /// The whole screen, on top of the sheet: what is laid over it, each on an object of its own
  /// (the table's progress).
  Overlay,
};
using EndGameRow = navigation::Slot<EndGameSlot, Handle<EndGameUI>>;

}  // namespace tresk::match
