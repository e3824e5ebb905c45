/*
 * Builds the geometry with which a sprite covers a rectangle: whole, nine-sliced, tiled, or as a
 * sector. The first three also set `spriteScale`, the drawn size of one sprite unit; `CropQuads`
 * and `AddSector` leave it as it was.
 */
#include "platform/engine/graphics/sprite_mesh.h"

#include "platform/base/saturate.h"

namespace tresk {
namespace {

constexpr float kMaxTilesAcross = 128;

}  // namespace

void AddSimpleSprite(Mesh& mesh, const Sprite& sprite, const Rect& rect, const Rect& uv) {
  mesh.AddQuad(rect, uv);
  mesh.spriteScale = rect.Size() / (sprite.Size() * uv.Size());
}

void AddSlicedSprite(Mesh& mesh, const Sprite& sprite, const Rect& rect, float borderScale,
                     bool fillCenter) {
  const Insets& border = sprite.Border();
  const Vector2 borders{border.Horizontal(), border.Vertical()};
  float scale = borderScale;
  for (int axis : {0, 1}) {
    // One scale serves both axes, so corners keep their proportions. Borders of 20 and 20 in a
    // width of 30 give 0.75: each becomes 15, and the empty middle column is skipped below.
    if (borders[axis] > 0) scale = std::min(scale, rect.Size()[axis] / borders[axis]);
  }
  const Vector2 low{border.left, border.bottom};
  const Vector2 high{border.right, border.top};
  const Vector2 at[] = {rect.Min(), rect.Min() + low * scale, rect.Max() - high * scale,
                        rect.Max()};
  const Vector2 uv[] = {{}, low / sprite.Size(), Vector2::One() - high / sprite.Size(), {1, 1}};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const auto cell = [&](const Vector2* lines) {
        return Rect::FromMinMax({lines[column].x, lines[row].y},
                                {lines[column + 1].x, lines[row + 1].y});
      };
      const bool center = row == 1 && column == 1;
      if (!cell(at).IsEmpty() && (fillCenter || !center)) mesh.AddQuad(cell(at), cell(uv));
    }
  }
  for (int axis : {0, 1}) {
    mesh.spriteScale[axis] = borders[axis] > 0 ? scale : rect.Size()[axis] / sprite.Size()[axis];
  }
}

void AddTiledSprite(Mesh& mesh, const Sprite& sprite, const Rect& rect, float tileScale) {
  // Caps the tiles at 128 along each axis by enlarging them: a width of 1000 with tiles of 2 gets
  // 128 of 7.8125, not 500.
  const Vector2 tile = Max(sprite.Size() * tileScale, rect.Size() / kMaxTilesAcross);
  const int columns = SaturateToInt(std::ceil(rect.width / tile.x));
  const int rows = SaturateToInt(std::ceil(rect.height / tile.y));
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const Vector2 cell{static_cast<float>(column), static_cast<float>(row)};
      const Vector2 min = rect.Min() + tile * cell;
      const Vector2 max = Min(rect.Min() + tile * (cell + Vector2::One()), rect.Max());
      // A cut tile shows just its share of the sprite: with tiles of 100 over 250, the third is 50
      // wide and its `u` ends at 0.5.
      mesh.AddQuad(Rect::FromMinMax(min, max), Rect::FromMinMax({}, (max - min) / tile));
    }
  }
  mesh.spriteScale = tile / sprite.Size();
}

void CropQuads(Mesh& mesh, const Rect& window) {
  const std::vector<Vertex> whole = std::exchange(mesh.vertices, {});
  mesh.triangles.clear();
  // Expects four vertices to a quad, the first at its low corner and the third at its high one;
  // the colour comes from the first.
  for (size_t i = 0; i + 3 < whole.size(); i += 4) {
    const Rect quad = Rect::FromMinMax(whole[i].position, whole[i + 2].position);
    const Rect uv = Rect::FromMinMax(whole[i].uv, whole[i + 2].uv);
    const Rect kept = quad.Intersection(window);
    if (kept.IsEmpty()) continue;
    const auto uvAt = [&](Vector2 point) { return uv.At((point - quad.Min()) / quad.Size()); };
    mesh.AddQuad(kept, Rect::FromMinMax(uvAt(kept.Min()), uvAt(kept.Max())), whole[i].color);
  }
}

void AddSector(Mesh& mesh, const Rect& rect, float turns) {
  const int center = static_cast<int>(mesh.vertices.size());
  const auto add = [&](Vector2 uv) { mesh.vertices.push_back({rect.At(uv), uv, {}, uv}); };
  const auto addRim = [&](float turn) {
    const float angle = std::copysign(turn, turns) * 2 * kPi;
    const Vector2 ray{std::sin(angle), std::cos(angle)};
    add(Vector2{0.5f, 0.5f} + ray * (0.5f / std::max(std::abs(ray.x), std::abs(ray.y))));
  };
  add({0.5f, 0.5f});
  addRim(0);
  // Rim points are joined by straight lines, so each corner passed needs a point of its own. At
  // 0.125 turns the ray is at 45 degrees and meets the corner (1, 1); 0.3 turns gives rim points
  // at 0, 0.125 and 0.3, hence two triangles.
  for (float corner : {0.125f, 0.375f, 0.625f, 0.875f}) {
    if (corner < std::abs(turns)) addRim(corner);
  }
  addRim(std::abs(turns));
  for (int i = center + 2; i < std::ssize(mesh.vertices); ++i) mesh.AddTriangle(center, i - 1, i);
}

}  // namespace tresk
