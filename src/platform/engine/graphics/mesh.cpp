/*
 * Appends vertices and index triples to a mesh and measures the result.
 */
#include "platform/engine/graphics/mesh.h"

namespace tresk {

void Mesh::Clear() {
  vertices.clear();
  triangles.clear();
  spriteScale = {};
}

void Mesh::AddTriangle(int a, int b, int c) { triangles.insert(triangles.end(), {a, b, c}); }

void Mesh::AddQuad(const std::array<Vertex, 4>& corners) {
  const int first = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), corners.begin(), corners.end());
  // Indices count from the vertices already there: after one quad, the next gets 4, 5, 6 and 4, 6,
  // 7, sharing the diagonal from its first corner to its third.
  triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void Mesh::AddQuad(const Rect& rect, const Rect& uv, Color color) {
  const auto positions = Corners(rect);
  const auto uvs = Corners(uv);
  std::array<Vertex, 4> corners;
  // The pattern coordinates start out equal to the sprite's.
  for (size_t i = 0; i < corners.size(); ++i) corners[i] = {positions[i], uvs[i], color, uvs[i]};
  AddQuad(corners);
}

Rect Mesh::Bounds() const {
  // An empty mesh has no first vertex to start from.
  if (vertices.empty()) return {};
  Vector2 min = vertices[0].position;
  Vector2 max = min;
  for (const Vertex& vertex : vertices) {
    min = Min(min, vertex.position);
    max = Max(max, vertex.position);
  }
  return Rect::FromMinMax(min, max);
}

}  // namespace tresk
