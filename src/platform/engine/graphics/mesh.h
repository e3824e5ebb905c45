#pragma once

#include <array>
#include <vector>

#include "platform/engine/math/color.h"
#include "platform/engine/math/rect.h"

namespace tresk {

/// The texture coordinates of a whole sprite.
inline constexpr Rect kWholeSprite{0, 0, 1, 1};

/// Bottom left, top left, top right, bottom right: the order of every quad's vertices.
constexpr std::array<Vector2, 4> Corners(const Rect& rect) {
  return {rect.Min(), {rect.x, rect.YMax()}, rect.Max(), {rect.XMax(), rect.y}};
}

struct Vertex {
  Vector2 position;
  /// From 0 to 1 over the graphic's sprite, y up.
  Vector2 uv;
  Color color;
  /// Where the material's pattern is read.
  Vector2 uv2;
};

/// Triangles in an object's own space.
struct Mesh {
  std::vector<Vertex> vertices;
  /// Three vertex indices each.
  std::vector<int> triangles;
  /// How much the mesh enlarges its sprite, which decides how finely that is rasterized. At zero
  /// it is worked out from the first triangle.
  Vector2 spriteScale;

  void Clear();
  void AddTriangle(int a, int b, int c);
  void AddQuad(const std::array<Vertex, 4>& corners);
  void AddQuad(const Rect& rect, const Rect& uv = kWholeSprite, Color color = Color::White());

  Rect Bounds() const;
};

}  // namespace tresk
