/*
 * Turns single fields of two mesh components into properties that tweens can read and write.
 * Component, corner and field are template arguments, so the lambdas capture nothing and the
 * tables can be built as constants. A read goes through the const accessors, while a write goes
 * through the `Edit` ones, which mark the vertices dirty.
 */
#include <array>

#include "ui/meshes/image_mesh.h"

#include "ui/meshes/sprite_renderer_ui.h"

namespace tresk::ui {
namespace {

// Must keep the order of `QuadCorners::InOrder`, because a property's place in its array is an
// index into this table: 1 is the top left.
constexpr QuadCorner QuadCorners::* kCorners[] = {&QuadCorners::bottomLeft, &QuadCorners::topLeft,
                                                  &QuadCorners::topRight,
                                                  &QuadCorners::bottomRight};

// These overloads let one template serve both kinds of field.
AnimatedValue ToValue(Vector2 vector) { return vector; }
AnimatedValue ToValue(Color color) { return color; }
void FromValue(AnimatedValue value, Vector2& vector) { vector = value.XY(); }
void FromValue(AnimatedValue value, Color& color) { color = {value.x, value.y, value.z, value.w}; }

// Reading leaves the mesh alone; writing asks for a new one.
const QuadCorners& CornersOf(const ImageMesh& mesh) { return mesh.GetCorners(); }
QuadCorners& EditCornersOf(ImageMesh& mesh) { return mesh.EditCorners(); }
const QuadCorners& CornersOf(const SpriteRendererUI& mesh) { return mesh.Shape().corners; }
QuadCorners& EditCornersOf(SpriteRendererUI& mesh) { return mesh.EditShape().corners; }

template <class T, int corner, auto field>
constexpr Property Of() {
  using Value = std::remove_cvref_t<decltype(QuadCorner{}.*field)>;
  // The count of floats in the field, which holds only while its type consists of nothing but
  // floats.
  return {
      sizeof(Value) / sizeof(float),
      [](const Node& node) { return ToValue(CornersOf(*node.Get<T>()).*kCorners[corner].*field); },
      [](const Node& node, AnimatedValue value) {
        // The corners are fetched anew for each write; a kept reference would change them without
        // marking the mesh.
        FromValue(value, EditCornersOf(*node.Get<T>()).*kCorners[corner].*field);
      }};
}

template <class T, auto field>
constexpr std::array<Property, 4> AtEachCorner() {
  return {Of<T, 0, field>(), Of<T, 1, field>(), Of<T, 2, field>(), Of<T, 3, field>()};
}

template <auto field>
constexpr Property OfShape() {
  return {
      1,
      [](const Node& node) { return AnimatedValue(node.Get<SpriteRendererUI>()->Shape().*field); },
      [](const Node& node, AnimatedValue value) {
        // Only the first component counts, as the property has a single float.
        node.Get<SpriteRendererUI>()->EditShape().*field = value.x;
      }};
}

}  // namespace

namespace image_mesh {

const std::array<Property, 4> kOffset = AtEachCorner<ImageMesh, &QuadCorner::offset>();
const std::array<Property, 4> kColor = AtEachCorner<ImageMesh, &QuadCorner::color>();
const std::array<Property, 4> kCustomData = AtEachCorner<ImageMesh, &QuadCorner::customData>();

}  // namespace image_mesh

namespace sprite_renderer_ui {

const std::array<Property, 4> kOffset = AtEachCorner<SpriteRendererUI, &QuadCorner::offset>();
const std::array<Property, 4> kColor = AtEachCorner<SpriteRendererUI, &QuadCorner::color>();
const std::array<Property, 4> kCustomData =
    AtEachCorner<SpriteRendererUI, &QuadCorner::customData>();
const Property kFillAmount = OfShape<&SpriteShape::fillAmount>();
// `SpriteRendererUI::LateUpdate` writes this field too, whenever the canvas group's alpha changes,
// and then replaces what a tween has set.
const Property kAlpha = OfShape<&SpriteShape::alpha>();

}  // namespace sprite_renderer_ui
}  // namespace tresk::ui
