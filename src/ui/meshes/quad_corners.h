#pragma once

#include <array>

#include "platform/engine/graphics/mesh.h"

namespace tresk::ui {

/// What a mesh may have of its own at one corner of its rectangle.
struct QuadCorner {
  Vector2 offset;
  Color color;
  /// Goes into the second set of texture coordinates, where a material reads its pattern.
  Vector2 customData;
};

struct QuadCorners {
  /// In the order of a quad's vertices.
  std::array<QuadCorner, 4> InOrder() const { return {bottomLeft, topLeft, topRight, bottomRight}; }
  /// At fractions of the rectangle.
  Color ColorInterpolation(Vector2 at) const {
    return Lerp(Lerp(bottomLeft.color, bottomRight.color, at.x),
                Lerp(topLeft.color, topRight.color, at.x), at.y);
  }

  QuadCorner bottomLeft;
  QuadCorner topLeft;
  QuadCorner topRight;
  QuadCorner bottomRight;
  /// Without it, everything has the colour of the bottom left corner.
  bool usePerVertexColor = false;
};

enum class PreserveAspect { Off, On, ConstrainToX, ConstrainToY };

/// The size that a picture of `natural` proportions takes in a room.
constexpr Vector2 FitAspect(Vector2 natural, Vector2 room, PreserveAspect mode) {
  if (mode == PreserveAspect::Off) return room;
  const Vector2 byWidth = natural * (room.x / natural.x);
  const bool widthRules =
      mode == PreserveAspect::On ? byWidth.y < room.y : mode == PreserveAspect::ConstrainToX;
  return widthRules ? byWidth : natural * (room.y / natural.y);
}

}  // namespace tresk::ui
