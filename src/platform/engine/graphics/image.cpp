/*
 * Turns a sprite and its shape settings into a mesh, and into the sizes that layout asks for.
 * Setters go through `Reshape`, so an unchanged value rebuilds nothing, and those that can alter
 * the preferred size mark the layout too. On a rebuild, `OnPopulateMesh` settles the drawn
 * rectangle, fills it according to sprite and type, cuts it to the fill amount and writes the
 * pattern coordinates last.
 */
#include "platform/engine/graphics/image.h"

#include "platform/engine/graphics/sprite_mesh.h"

namespace tresk {

Image::Image(Ref<Sprite> sprite, Color color) {
  shape_.sprite = std::move(sprite);
  this->color = color;
}

Image::Image(std::string_view spriteName, Color color) : Image(Sprite::Load(spriteName), color) {}

void Image::SetSprite(Ref<Sprite> sprite) {
  if (Reshape(shape_.sprite, std::move(sprite))) SetLayoutDirty();
}

void Image::SetNativeSize() {
  if (shape_.sprite) GetNode().SetSize(shape_.sprite->Size());
}

void Image::SetType(ImageType type) {
  if (Reshape(shape_.type, type)) SetLayoutDirty();
}

void Image::SetDetailScale(float scale) {
  if (Reshape(shape_.detailScale, scale)) SetLayoutDirty();
}

void Image::SetFillMethod(FillMethod method) {
  SetType(ImageType::Filled);
  Reshape(shape_.fillMethod, method);
}

LayoutSizes Image::GetLayoutSizes(int axis) {
  if (!shape_.sprite || shape_.type == ImageType::Tiled) return {.min = 0, .preferred = 0};
  if (!UsesBorder()) return {.min = 0, .preferred = shape_.sprite->Size()[axis]};
  const Insets& border = shape_.sprite->Border();
  const float borders = axis == 0 ? border.Horizontal() : border.Vertical();
  // Only the borders count, as the middle can shrink to nothing: borders of 20 in all at a detail
  // scale of 0.5 prefer 10.
  return {.min = 0, .preferred = borders * shape_.detailScale};
}

void Image::CopyTo(Node copy) const {
  auto& image = copy.GetOrAdd<Image>();
  image.shape_ = shape_;
  CopyLookTo(image);
}

void Image::OnPopulateMesh(Mesh& mesh) {
  const Rect rect = DrawnRect();
  // Leaves the mesh empty, and keeps an empty size out of the division at the end.
  if (rect.IsEmpty()) return;
  if (!shape_.sprite) {
    mesh.AddQuad(rect);
  } else if (shape_.type == ImageType::Tiled) {
    AddTiledSprite(mesh, *shape_.sprite, rect, shape_.detailScale);
  } else if (UsesBorder()) {
    AddSlicedSprite(mesh, *shape_.sprite, rect, shape_.detailScale, shape_.fillCenter);
  } else {
    AddSimpleSprite(mesh, *shape_.sprite, rect, shape_.uv);
  }
  if (shape_.type == ImageType::Filled) ApplyFill(mesh, rect);
  // Done after the fill, against the whole drawn rectangle: an image half filled from the left has
  // `uv2.x` from 0 to 0.5, so the pattern stays put as the fill grows.
  for (Vertex& vertex : mesh.vertices) vertex.uv2 = (vertex.position - rect.Min()) / rect.Size();
}

bool Image::UsesBorder() const {
  const bool slices = shape_.type == ImageType::Sliced || shape_.type == ImageType::Filled;
  return slices && shape_.sprite && shape_.sprite->Border() != Insets{};
}

Rect Image::DrawnRect() const {
  const Rect rect = GetNode().LocalRect();
  if (!shape_.preserveAspect || !shape_.sprite || UsesBorder()) return rect;
  const Vector2 natural = shape_.sprite->Size() * shape_.uv.Size();
  // The smaller ratio makes the whole picture fit: 100 by 50 in a rectangle of 200 by 200 gives 2
  // and 4, so it is drawn 200 by 100.
  const Vector2 size = natural * std::min(rect.width / natural.x, rect.height / natural.y);
  // The pivot shares out the space left over: of 100 spare in height, a pivot of 0.5 puts 50
  // below.
  const Vector2 min = rect.Min() + (rect.Size() - size) * GetNode().Pivot();
  return Rect::FromMinMax(min, min + size);
}

void Image::ApplyFill(Mesh& mesh, const Rect& rect) const {
  const float amount = shape_.fillAmount;
  const auto crop = [&](Vector2 min, Vector2 max) {
    CropQuads(mesh, Rect::FromMinMax(rect.At(min), rect.At(max)));
  };
  // Replaces the quads with a sector, whose direction is the sign of `turns`. The two lists are
  // cleared by hand because `Mesh::Clear` would also reset `spriteScale`.
  const auto sweep = [&](float turns) {
    mesh.vertices.clear();
    mesh.triangles.clear();
    if (amount > 0) AddSector(mesh, rect, turns);
  };
  switch (shape_.fillMethod) {
    case FillMethod::LeftToRight:
      return crop({0, 0}, {amount, 1});
    case FillMethod::RightToLeft:
      // An amount of 0.25 keeps the part from 0.75 to 1.
      return crop({1 - amount, 0}, {1, 1});
    case FillMethod::BottomToTop:
      return crop({0, 0}, {1, amount});
    case FillMethod::TopToBottom:
      return crop({0, 1 - amount}, {1, 1});
    case FillMethod::Clockwise:
      return sweep(amount);
    case FillMethod::CounterClockwise:
      return sweep(-amount);
  }
}

}  // namespace tresk
