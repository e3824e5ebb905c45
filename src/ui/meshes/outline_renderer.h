#pragma once

#include "platform/engine/graphics/mesh_graphic.h"

namespace tresk::ui {

struct OutlineVertexData {
  Vector2 Vertex;
  /// Outwards; several round a corner off.
  List<Vector2> Normals;
  /// Added to the outer width here.
  float TicknessModifier = 0;
};

/// A coloured band along an outline. Its vertices are the outer edge, then the inner one backwards.
class OutlineRenderer : public MeshRenderer {
 public:
  List<OutlineVertexData> outlineData;
  List<int> triangles;
  float thickness = 1;
  /// How much of the thickness lies inside the outline.
  float internalPosition = 0;
  Color externalColor;
  Color internalColor;

  /// Does nothing without both an outline and triangles.
  void BuildOutline();
};

}  // namespace tresk::ui
