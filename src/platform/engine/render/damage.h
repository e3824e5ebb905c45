#pragma once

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
/// them: the same vertices, reading the same textures. The triangles of the two frames pair up in
/// order, but for one run of them that came or went; the run, and each pair that differs, is an
/// area of its own unless it is worth drawing with another.
Damage CompareFrames(const Geometry& before, const Geometry& after, Vector2 screenSize);

}  // namespace tresk
