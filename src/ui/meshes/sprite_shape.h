#pragma once

#include "platform/base/list.h"
#include "platform/engine/graphics/sprite.h"
#include "ui/meshes/quad_corners.h"

namespace tresk::ui {

/// How a `SpriteRendererUI` covers its rectangle with a sprite.
struct SpriteShape {
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillType { Radial, Horizontal, Vertical, Diagonal };

  /// The sprite's own borders hold at this density.
  static constexpr int kPixelsPerUnit = 100;

  Type type = Type::Simple;
  /// Offsets count in the simple type, custom data there and in the sliced one.
  QuadCorners corners;
  /// For the middle of a sliced or a radial mesh, with per-vertex colours.
  Color centerColor;
  float alpha = 1;
  bool invertX = false;
  bool invertY = false;

  // Simple. With outline points it is that polygon about the pivot, rather than a quad.
  PreserveAspect preserveAspect = PreserveAspect::Off;
  /// From the centre of a sprite of `spriteSize`.
  List<Vector2> outlines;
  List<int> triangles;
  Vector2 spriteSize;

  // Sliced.
  bool filled = true;
  /// Added to the density: more makes the borders thinner.
  int pixelPerUnitModifier = 0;

  // Tiled.
  Vector2 tiledScale{1, 1};
  /// Shifts the picture round inside each tile, by fractions of it.
  Vector2 tiledOffset;
  /// Leaves out the cut tiles of the last row and column.
  bool integerTiling = false;

  // Filled. A turn starts at the top, and a diagonal at a top corner.
  FillType fillType = FillType::Radial;
  float fillAmount = 1;
  bool clockWise = true;
  bool leftToRight = false;
  bool topToBottom = false;
  bool leftToRightDiagonal = false;
};

Mesh BuildSpriteMesh(const SpriteShape& shape, const Sprite& sprite, const Rect& rect);

}  // namespace tresk::ui
