/*
 * Keeps a sprite fitted to a rectangle in two ways: one component builds a mesh itself, the other
 * steers a `SpriteRenderer` on a child. On `Reset` both look to the nearest component of their own
 * kind above for their sorting. In `LateUpdate` both pick up the fade of canvas groups, and the
 * adapter also fits its child again.
 */
#include "ui/meshes/sprite_renderer_ui.h"

#include "platform/engine/canvas/canvas_group.h"

namespace tresk::ui {
namespace {

template <class T>
Handle<T> Enclosing(const T& component) {
  // Starts at the parent, so that a component does not find itself.
  return component.GetNode().Parent().template GetInParent<T>();
}

}  // namespace

void SpriteRendererUI::SetMySprite(Ref<Sprite> sprite) {
  EditShape().outlines.Clear();
  shape_.triangles.Clear();
  sprite_ = std::move(sprite);
}

void SpriteRendererUI::SetPixelPerUnitModifier(int modifier) {
  if (sprite_ && modifier > -SpriteShape::kPixelsPerUnit)
    Reshape(shape_.pixelPerUnitModifier, modifier);
}

void SpriteRendererUI::Reset() {
  const auto& settings = Shared<SRUISettings>();
  const auto parent = Enclosing(*this);
  if (settings.autoIncreaseSortingOrder) {
    sorting.order = parent ? parent->sorting.order + settings.sortingOrderIncrease : 0;
  }
  sorting.layer = parent ? parent->sorting.layer : settings.defaultSortingLayer;
}

void SpriteRendererUI::LateUpdate() {
  const auto group = GetNode().GetInParent<CanvasGroup>();
  const float alpha = group ? group->alpha : 1;
  // Writes only when the group's alpha has changed since the last frame, so a steady group asks
  // for no new mesh.
  if (std::exchange(cachedAlpha_, alpha) != alpha) Reshape(shape_.alpha, alpha);
}

void SpriteRendererUI::OnPopulateMesh(Mesh& mesh) {
  // When this fails, the mesh built before is handed out again, and `builtSprite_` still names the
  // sprite it was built from.
  if (sprite_ && (shape_.type != SpriteShape::Type::Sliced || sprite_->Border() != Insets{})) {
    built_ = BuildSpriteMesh(shape_, *sprite_, GetNode().LocalRect());
    builtSprite_ = sprite_;
  }
  mesh = built_;
}

SpriteRenderer& SpriteRendererUIAdapter::spriteRenderer() {
  if (!spriteRenderer_) {
    // Looks for a child by name before adding one, so an existing renderer is taken up again.
    const Node found = GetNode().Find(SpriteRendererName());
    spriteRenderer_ =
        (found ? found : GetNode().AddChild(SpriteRendererName())).GetOrAdd<SpriteRenderer>();
  }
  return *spriteRenderer_;
}

void SpriteRendererUIAdapter::SetName(std::string name) {
  // Fetched before the rename, because the lookup uses the object's current name and would miss
  // the child afterwards.
  const Node child = spriteRenderer().GetNode();
  GetNode().SetName(std::move(name));
  child.SetName(SpriteRendererName());
}

void SpriteRendererUIAdapter::Reset() {
  const auto& settings = Shared<SRUISettings>();
  const auto parent = Enclosing(*this);
  SpriteRenderer& renderer = spriteRenderer();
  renderer.SetSprite(settings.defaultSprite);
  renderer.material = settings.defaultMaterial;
  renderer.sorting.layer =
      parent ? parent->spriteRenderer().sorting.layer : settings.defaultSortingLayer;
  // Comes after the sprite is set, since `AdaptSize` does nothing without one.
  SetSortingOrder();
  AdaptSize();
}

void SpriteRendererUIAdapter::SetSortingOrder() {
  const auto& settings = Shared<SRUISettings>();
  if (!settings.autoIncreaseSortingOrder) return;
  const auto parent = Enclosing(*this);
  // With a parent at 4, an increase of 1 and a sibling index of 2, the order is 7.
  spriteRenderer().sorting.order = (parent ? parent->spriteRenderer().sorting.order : 0) +
                                   settings.sortingOrderIncrease + GetNode().SiblingIndex();
}

Color SpriteRendererUIAdapter::color() const {
  // `realColor` stays as it was set: its alpha of 0.8 under a group alpha of 0.5 shows as 0.4.
  return realColor.WithAlpha(realColor.a * GroupAlpha(GetNode()));
}

void SpriteRendererUIAdapter::SetColor() {
  SpriteRenderer& renderer = spriteRenderer();
  renderer.color = color();
  renderer.SetEnabled(IsActiveAndEnabled() && (renderer.color.a > 0 || !disableWhenInvisible));
}

void SpriteRendererUIAdapter::AdaptSize() {
  SpriteRenderer& renderer = spriteRenderer();
  if (!IsActiveAndEnabled() || !renderer.GetSprite()) return;
  const Rect rect = GetNode().LocalRect();
  // The lower limit keeps the scale above zero however negative the modifier is.
  Vector2 scale =
      Vector2::One() * std::max(1 + pixelPerUnitModifier / SpriteShape::kPixelsPerUnit, 1e-4f);
  if (renderer.DrawMode() == SpriteDrawMode::Simple) {
    const Vector2 natural = renderer.GetSprite()->Size();
    // A 200 by 100 sprite in a 100 by 100 rectangle, with `On`, fits to 100 by 50, a scale of 0.5.
    scale = FitAspect(natural, rect.Size(), preserveAspect) / natural;
  } else {
    if (renderer.DrawMode() == SpriteDrawMode::Tiled) scale = scale * tiledScale;
    // A zero in `tiledScale` would otherwise be a divisor below.
    if (scale.x == 0 || scale.y == 0) return;
    // A rectangle of negative size mirrors the sprite.
    scale = scale * Vector2{std::copysign(1.f, rect.width), std::copysign(1.f, rect.height)};
    // The size makes up for the scale: a width of 50 at scale 0.5 needs 100. Taking the larger of
    // the two signs keeps it positive when the scale mirrors.
    renderer.SetSize(Max(rect.Size() / scale, -rect.Size() / scale));
  }
  renderer.GetNode().SetLocalPosition(rect.Center());
  renderer.GetNode().SetLocalScale(scale);
}

void SpriteRendererUIAdapter::LateUpdate() {
  SetColor();
  AdaptSize();
}

void SpriteRendererUIAdapter::OnDisable() {
  // Tests the handle itself, as `spriteRenderer()` could add a child just to switch it off.
  if (spriteRenderer_) spriteRenderer_->SetEnabled(false);
}

}  // namespace tresk::ui
