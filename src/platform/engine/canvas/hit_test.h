#pragma once

#include "platform/engine/scene/node.h"

namespace tresk {

class DrawList;
class Graphic;

/// The object whose graphic takes a touch at that screen pixel, or empty. The frontmost wins;
/// canvases, groups and masks have their say, opacity has none.
Node HitTest(Vector2 pixel);
/// The same against a list collected in this frame, for testing many points at once.
Node HitTest(const DrawList& list, Vector2 pixel);
/// All that would take it, the frontmost first.
List<Node> HitTestAll(Vector2 pixel);

struct VisibleGraphic {
  Handle<Graphic> graphic;
  /// The pixels of its area that masks and the screen's edges leave.
  Rect screenRect;
  /// How opaque it is drawn, its groups' fades and its colour's together.
  float alpha = 1;
};

/// The graphics that are on screen and not transparent, back to front. Some may be covered.
List<VisibleGraphic> VisibleGraphics();

}  // namespace tresk
