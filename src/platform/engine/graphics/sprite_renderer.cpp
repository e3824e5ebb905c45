/*
 * Builds the mesh of a sprite shown in the world by handing its area to the builder for its draw
 * mode, then mirroring the result.
 */
#include "platform/engine/graphics/sprite_renderer.h"

#include "platform/engine/graphics/sprite_mesh.h"

namespace tresk {

SpriteRenderer::SpriteRenderer(Ref<Sprite> sprite) {
  shape_.sprite = std::move(sprite);
  raycastTarget = false;
}

Vector2 SpriteRenderer::Size() const {
  if (!shape_.sprite) return {};
  return shape_.mode == SpriteDrawMode::Simple ? shape_.sprite->Size() : shape_.size;
}

void SpriteRenderer::CopyTo(Node copy) const {
  auto& renderer = copy.GetOrAdd<SpriteRenderer>();
  renderer.shape_ = shape_;
  renderer.sorting = sorting;
  CopyLookTo(renderer);
}

void SpriteRenderer::OnPopulateMesh(Mesh& mesh) {
  const Rect rect = Area();
  // Without a sprite the size is zero, so this return also keeps a null sprite from being
  // dereferenced below.
  if (rect.IsEmpty()) return;
  switch (shape_.mode) {
    case SpriteDrawMode::Simple:
      AddSimpleSprite(mesh, *shape_.sprite, rect);
      break;
    case SpriteDrawMode::Sliced:
      AddSlicedSprite(mesh, *shape_.sprite, rect);
      break;
    case SpriteDrawMode::Tiled:
      AddTiledSprite(mesh, *shape_.sprite, rect);
      break;
  }
  // The area is centred on the origin, so negating a coordinate flips the picture in place.
  const Vector2 mirror{shape_.flipX ? -1.f : 1.f, shape_.flipY ? -1.f : 1.f};
  for (Vertex& vertex : mesh.vertices) vertex.position = vertex.position * mirror;
}

}  // namespace tresk
