#pragma once

#include <array>
#include <string>

#include "platform/engine/animation/property.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/graphics/sprite_renderer.h"
#include "ui/meshes/sprite_shape.h"

namespace tresk::ui {

class OutlineRenderer;

/// What the two components below start from: `Shared<SRUISettings>()`.
struct SRUISettings : SharedAsset {
  /// Sorts each above the one that it is inside.
  bool autoIncreaseSortingOrder = true;
  int sortingOrderIncrease = 1;
  SortingLayer defaultSortingLayer;
  Ref<Material> defaultMaterial;
  Ref<Sprite> defaultSprite;
};

/// Fills its rectangle with a mesh of one sprite that is sorted in the world, like a sprite
/// renderer, and fades with the nearest canvas group. It takes no part in touches or layout.
class SpriteRendererUI : public Graphic {
 public:
  SpriteRendererUI() { raycastTarget = false; }

  Sorting sorting;
  Handle<OutlineRenderer> OutlineEdge;

  const Ref<Sprite>& MySprite() const { return sprite_; }
  /// Drops the outline, which was made for the sprite before.
  void SetMySprite(Ref<Sprite> sprite);
  const SpriteShape& Shape() const { return shape_; }
  /// Ask again for every change. With no sprite, or a sliced one without a border, the last mesh
  /// stays.
  SpriteShape& EditShape() {
    SetVerticesDirty();
    return shape_;
  }
  /// Ignored without a sprite, or if it would leave no density.
  void SetPixelPerUnitModifier(int modifier);
  /// Takes its sorting from the one that it is inside, and from the settings.
  void Reset();

  const Sprite* MainSprite() const override { return builtSprite_.Get(); }
  const Sorting* OwnSorting() const override { return &sorting; }
  void LateUpdate() override;

 protected:
  void OnPopulateMesh(Mesh& mesh) override;

 private:
  Ref<Sprite> sprite_;
  SpriteShape shape_;
  Mesh built_;
  Ref<Sprite> builtSprite_;
  float cachedAlpha_ = 1;
};

/// Shows a sprite in its rectangle through a `SpriteRenderer` on a child of its own, which it keeps
/// fitted and fades with all the canvas groups above. Set the sprite and the mode on that renderer.
class SpriteRendererUIAdapter : public Component {
 public:
  PreserveAspect preserveAspect = PreserveAspect::Off;
  Vector2 tiledScale{1, 1};
  /// Enlarges borders and tiles, in hundredths.
  float pixelPerUnitModifier = 0;
  Color realColor;
  bool disableWhenInvisible = true;

  SpriteRenderer& spriteRenderer();
  /// With the groups' fade.
  Color color() const;
  /// Renames the renderer's object too.
  void SetName(std::string name);

  /// Takes the default sprite, material and layer.
  void Reset();
  void SetSortingOrder();
  void AdaptSize();
  void SetColor();

  void OnEnable() override { LateUpdate(); }
  void OnDisable() override;
  void OnParentChanged() override { SetSortingOrder(); }
  void LateUpdate() override;

 private:
  std::string SpriteRendererName() const { return GetNode().Name() + " Sprite Renderer"; }

  Handle<SpriteRenderer> spriteRenderer_;
};

/// What tweens and clips change of a `SpriteRendererUI`; the corners in the order of a quad's
/// vertices, as for an `ImageMesh`.
namespace sprite_renderer_ui {

extern const std::array<Property, 4> kOffset;
extern const std::array<Property, 4> kColor;
extern const std::array<Property, 4> kCustomData;
extern const Property kFillAmount;
extern const Property kAlpha;

}  // namespace sprite_renderer_ui
}  // namespace tresk::ui
