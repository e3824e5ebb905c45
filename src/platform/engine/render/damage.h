#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math/rect.h"
#include "platform/engine/render/gpu.h"

namespace tresk {

/// What a frame changes on screen, in whole pixels of a screen of that size: nothing, a few
/// rectangles that do not overlap and hold every triangle which differs, or all of it.
struct Damage {
  /// More rectangles than this cost more in passes than they save in pixels.
  static constexpr size_t kMostAreas = 16;

  bool any = false;
  std::vector<Rect> areas;
};

/// Two frames draw the same pixels outside the areas when their triangles agree, in order, outside
/// them: the same vertices, reading the same textures, whichever batch or slot holds them. The
/// triangles of the two frames pair up in order, but for one run of them that came or went; the
/// run, and each pair that differs, is an area of its own unless it is worth drawing with another.
Damage CompareFrames(const Geometry& before, const Geometry& after, Vector2 screenSize);

/// What of a frame may draw in one area: its triangles that reach it, in their order, in batches
/// of their own. A program does for each pixel all that it can, whichever the pixel needs, so each
/// batch asks only for what its own triangles there need, and reads only the textures that they
/// read: one that reads a single texture has it in its first slot, whichever slot its vertices
/// name. A batch's `firstIndex` counts in `indices`.
struct Pass {
  std::vector<Geometry::Batch> batches;
  std::vector<std::uint32_t> indices;
};
/// From `firstTriangle` on, but for the masks' own shapes, which come first.
Pass PassOver(const Geometry& frame, const Rect& area, size_t firstTriangle = 0);

/// A part of an area that a pass of its own draws, from the first triangle that shows there.
struct Part {
  Rect area;
  size_t firstTriangle = 0;
};
/// The area in parts that do not overlap: where an opaque cover fills much of it, as a card that
/// pulses or a panel over the backdrop, nothing drawn before the cover shows, so that part is drawn
/// from the cover's own triangles on, and the rest of the area as it was. A part of its own is
/// made only where that leaves out more pixels than its passes cost.
std::vector<Part> PartsOf(const Geometry& frame, const Rect& area);

}  // namespace tresk
