#pragma once

#include "platform/engine/scene/node.h"

namespace tresk::navigation::detail {

/// A rail's rectangle in the space of its balloon.
inline Rect BoundsIn(const Node& balloon, const Node& rail) {
  return (balloon.WorldMatrix().Inverse() * rail.WorldMatrix()).Bounds(rail.LocalRect());
}

/// Within the rounding of coordinates as large as the canvas.
inline bool Coincide(float a, float b) { return std::abs(a - b) < 0.01f; }
inline bool Coincide(Vector2 a, Vector2 b) { return Coincide(a.x, b.x) && Coincide(a.y, b.y); }

inline void MovePivotTo(const Node& node, Vector2 worldPoint) {
  node.SetPosition(worldPoint);
  node.SetLocalPosition(node.LocalPosition().XY());
}

}  // namespace tresk::navigation::detail
