#pragma once

#include "platform/engine/scene/node.h"
#include "ui/kit/piece.h"

namespace tresk::ui {

// The room around home, shared by the splash, the terms and home itself, so that each flows into
// the next without a jump.

/// Felt over any window, a string of lights across the whole width under the top bar's room, and
/// cards strewn in the bottom corners. It lies at the back of the screen, just over its backdrop if
/// it has one.
void AddScenery(const Node& screen);

/// Fills a screen's column: the logo, at the same height on each of these screens, and under it the
/// room that it returns, a column at least as tall as home's buttons, for the screen's own pieces.
kit::Box AddSceneryColumn(Node column);

}  // namespace tresk::ui
