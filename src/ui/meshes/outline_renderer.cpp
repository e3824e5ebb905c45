/*
 * Turns each normal of an outline into an outer and an inner vertex, and joins them by the
 * triangles it is given.
 */
#include "ui/meshes/outline_renderer.h"

namespace tresk::ui {

void OutlineRenderer::BuildOutline() {
  if (outlineData.IsEmpty() || triangles.IsEmpty()) return;
  List<Vector2> outer;
  List<Vector2> inner;
  for (const OutlineVertexData& point : outlineData) {
    for (const Vector2 normal : point.Normals) {
      // With a thickness of 3 and an internal position of 1, the edges lie 2 outside and 1 inside.
      outer.Add(point.Vertex + normal * (thickness - internalPosition + point.TicknessModifier));
      inner.Add(point.Vertex - normal * internalPosition);
    }
  }
  const List<Vector2> band = outer.Concat(inner.Reversed());
  // Checked before the mesh is cleared, so a bad index leaves the old mesh in place.
  if (!triangles.All([&](int index) { return band.HasIndex(index); }))
    throw ArgumentOutOfRangeError("triangles");
  Mesh& mesh = EditMesh();
  mesh.Clear();
  for (int i = 0; i < band.Count(); ++i) {
    const bool inside = i >= band.Count() - outlineData.Count();
    mesh.vertices.push_back({.position = band[i], .color = inside ? internalColor : externalColor});
  }
  mesh.triangles = triangles.Items();
}

}  // namespace tresk::ui
