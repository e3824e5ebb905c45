#pragma once

#include "platform/engine/graphics/graphic.h"
#include "platform/engine/layout/layout.h"

namespace tresk {

/// `Sliced` is the same as `Simple` for a sprite without a border.
enum class ImageType { Simple, Sliced, Tiled, Filled };

/// How a filled image grows. The two turns start at the top.
enum class FillMethod {
  LeftToRight,
  RightToLeft,
  BottomToTop,
  TopToBottom,
  Clockwise,
  CounterClockwise,
};

/// Shows a sprite in its object's rectangle, nine-sliced if the sprite has a border. Without a
/// sprite it is a plain rectangle of its colour.
class Image : public Graphic, public ILayoutElement {
 public:
  Image() = default;
  explicit Image(Ref<Sprite> sprite, Color color = Color::White());
  explicit Image(std::string_view spriteName, Color color = Color::White());
  explicit Image(Color color) : Image(Ref<Sprite>(), color) {}

  const Ref<Sprite>& GetSprite() const { return shape_.sprite; }
  void SetSprite(Ref<Sprite> sprite);
  void SetSprite(std::string_view name) { SetSprite(Sprite::Load(name)); }
  /// Gives the object the sprite's own size.
  void SetNativeSize();

  ImageType Type() const { return shape_.type; }
  void SetType(ImageType type);
  bool PreserveAspect() const { return shape_.preserveAspect; }
  void SetPreserveAspect(bool preserve) { Reshape(shape_.preserveAspect, preserve); }
  /// The part of the sprite that a simple image shows.
  const Rect& UvRect() const { return shape_.uv; }
  void SetUvRect(Rect uv) { Reshape(shape_.uv, uv); }
  /// Scales the border of a sliced image, and the tiles of a tiled one.
  void SetDetailScale(float scale);
  void SetFillCenter(bool fill) { Reshape(shape_.fillCenter, fill); }

  /// Also makes the image `Filled`.
  void SetFillMethod(FillMethod method);
  float FillAmount() const { return shape_.fillAmount; }
  void SetFillAmount(float amount) { Reshape(shape_.fillAmount, Clamp01(amount)); }

  const Sprite* MainSprite() const override { return shape_.sprite.Get(); }
  LayoutSizes GetLayoutSizes(int axis) override;
  void CopyTo(Node copy) const override;

 protected:
  void OnPopulateMesh(Mesh& mesh) override;

 private:
  struct Shape {
    Ref<Sprite> sprite;
    ImageType type = ImageType::Sliced;
    bool preserveAspect = false;
    Rect uv = kWholeSprite;
    float detailScale = 1;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::LeftToRight;
    float fillAmount = 1;
  };

  bool UsesBorder() const;
  Rect DrawnRect() const;
  void ApplyFill(Mesh& mesh, const Rect& rect) const;

  Shape shape_;
};

}  // namespace tresk
