#pragma once

#include "platform/engine/graphics/mesh.h"
#include "platform/engine/graphics/sprite.h"

namespace tresk {

// The ways in which a sprite covers a rectangle. Each adds to the mesh and sets its sprite scale.

void AddSimpleSprite(Mesh& mesh, const Sprite& sprite, const Rect& rect,
                     const Rect& uv = kWholeSprite);
/// The corners keep `borderScale` times their size, or shrink alike where the rectangle is smaller.
void AddSlicedSprite(Mesh& mesh, const Sprite& sprite, const Rect& rect, float borderScale = 1,
                     bool fillCenter = true);
/// Tiles start at the bottom left; the last row and column are cut.
void AddTiledSprite(Mesh& mesh, const Sprite& sprite, const Rect& rect, float tileScale = 1);

/// Cuts a mesh of upright quads down to what lies inside `window`.
void CropQuads(Mesh& mesh, const Rect& window);
/// A slice of the rectangle around its centre, from the top; positive `turns` go clockwise.
void AddSector(Mesh& mesh, const Rect& rect, float turns);

}  // namespace tresk
