#pragma once

#include "platform/engine/canvas/canvas.h"
#include "platform/engine/graphics/bitmap.h"
#include "support/engine/engine_test.h"

namespace tresk {

/// For tests of what is seen and touched: an `EngineTest` with a canvas that fills the screen.
class CanvasTest : public EngineTest {
 public:
  CanvasTest();

  /// An object whose centre is `offset` from that of its parent, by default the canvas.
  Node Box(std::string name, Vector2 offset, Vector2 size, Node parent = {}) const;

  Node canvas;
};

/// Saves a picture of the scenes as <temporary folder>/<name>.png, to look at, when the environment
/// sets TRESK_SHOTS: a picture serves the eye, and no check, so an ordinary run saves none.
void Shot(std::string_view name);
bool WantsShots();

/// The colour that a picture of the screen has at a point of the world.
Color ColorAt(const Bitmap& picture, Vector2 worldPoint);

/// Of 20 x 20 points spread over `area` of the world, the share whose lightness differs clearly
/// from that of `ground`: how well what is drawn there reads against it.
float ShareApartFrom(const Bitmap& picture, const Rect& area, Color ground);

}  // namespace tresk
