#pragma once

#include "platform/engine/canvas/sorting.h"
#include "platform/engine/graphics/graphic.h"

namespace tresk {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

/// Shows a sprite in the world, centred on its object, sorted among the canvases by layer, order
/// and depth. It ignores rectangles, groups and masks, and takes no touches unless asked.
class SpriteRenderer : public Graphic {
 public:
  explicit SpriteRenderer(Ref<Sprite> sprite = nullptr);

  Sorting sorting;

  const Ref<Sprite>& GetSprite() const { return shape_.sprite; }
  void SetSprite(Ref<Sprite> sprite) { Reshape(shape_.sprite, std::move(sprite)); }
  SpriteDrawMode DrawMode() const { return shape_.mode; }
  void SetDrawMode(SpriteDrawMode mode) { Reshape(shape_.mode, mode); }
  /// The sprite's own size in the simple mode; the one that was set in the others.
  Vector2 Size() const;
  void SetSize(Vector2 size) { Reshape(shape_.size, size); }
  bool FlipX() const { return shape_.flipX; }
  void SetFlipX(bool flip) { Reshape(shape_.flipX, flip); }
  bool FlipY() const { return shape_.flipY; }
  void SetFlipY(bool flip) { Reshape(shape_.flipY, flip); }

  Rect WorldBounds() const { return GetNode().WorldMatrix().Bounds(Area()); }

  const Sprite* MainSprite() const override { return shape_.sprite.Get(); }
  Rect Area() const override { return Rect::FromCenter({}, Size()); }
  const Sorting* OwnSorting() const override { return &sorting; }
  void CopyTo(Node copy) const override;

 protected:
  void OnPopulateMesh(Mesh& mesh) override;

 private:
  struct Shape {
    Ref<Sprite> sprite;
    SpriteDrawMode mode = SpriteDrawMode::Simple;
    Vector2 size{100, 100};
    bool flipX = false;
    bool flipY = false;
  };

  Shape shape_;
};

}  // namespace tresk
