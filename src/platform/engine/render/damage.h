#pragma once

#include "platform/engine/math/rect.h"
#include "platform/engine/render/gpu.h"

namespace tresk {

/// What a frame changes on screen, in pixels of a screen of that size: nothing, a rectangle that
/// holds every triangle which differs, or all of it.
struct Damage {
  bool any = false;
  Rect area;
};

/// Two frames draw the same pixels outside the area when their triangles agree, in order, before
/// and after it: the same vertices, reading the same textures.
Damage CompareFrames(const Geometry& before, const Geometry& after, Vector2 screenSize);

}  // namespace tresk
