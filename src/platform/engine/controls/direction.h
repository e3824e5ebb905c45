#pragma once

#include "platform/engine/scene/node.h"

namespace tresk {

/// The way in which a slider's or a scroll bar's value grows.
enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

constexpr int AxisOf(Direction direction) { return direction >= Direction::BottomToTop ? 1 : 0; }

/// Turns a share of the way along `direction` into a fraction of the rectangle, and back.
constexpr float Along(Direction direction, float share) {
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  return reversed ? 1 - share : share;
}

/// Anchors an object between two shares of its parent, and leaves the other axis alone.
inline void AnchorBetween(const Node& node, Direction direction, float from, float to) {
  const int axis = AxisOf(direction);
  Vector2 min = node.AnchorMin();
  Vector2 max = node.AnchorMax();
  min[axis] = std::min(Along(direction, from), Along(direction, to));
  max[axis] = std::max(Along(direction, from), Along(direction, to));
  node.SetAnchors(min, max);
}

/// How far along an object a world point lies; outside it, below 0 or above 1.
inline float ShareAt(const Node& node, Direction direction, Vector2 worldPoint) {
  const int axis = AxisOf(direction);
  const Rect rect = node.LocalRect();
  if (rect.Size()[axis] <= 0) return 0;
  return Along(direction, (node.WorldToLocal(worldPoint) - rect.Min())[axis] / rect.Size()[axis]);
}

}  // namespace tresk
