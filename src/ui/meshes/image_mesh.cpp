/*
 * Builds, for each corner of an `ImageMesh`, a property for its offset, its colour and its custom
 * data. The corner and the field are fixed at compile time, so each pair of lambdas works without
 * captures.
 */
#include "ui/meshes/image_mesh.h"

namespace tresk::ui::image_mesh {
namespace {

// The template argument `corner` indexes this table, so its order decides which corner a property
// moves.
constexpr QuadCorner QuadCorners::* kCorners[] = {&QuadCorners::bottomLeft, &QuadCorners::topLeft,
                                                  &QuadCorners::topRight,
                                                  &QuadCorners::bottomRight};

template <int corner, auto field>
constexpr Property Of() {
  using Value = std::remove_cvref_t<decltype(QuadCorner{}.*field)>;
  return {sizeof(Value) / sizeof(float),
          [](const Node& node) {
            return AnimatedValue(node.Get<ImageMesh>()->GetCorners().*kCorners[corner].*field);
          },
          [](const Node& node, AnimatedValue value) {
            // `EditCorners` marks the vertices dirty, so even a write of the same value asks for a
            // new mesh.
            Value& changed = node.Get<ImageMesh>()->EditCorners().*kCorners[corner].*field;
            // Chosen at compile time, because a colour takes four components and the other fields
            // take two.
            if constexpr (std::is_same_v<Value, Color>) {
              changed = {value.x, value.y, value.z, value.w};
            } else {
              changed = value.XY();
            }
          }};
}

template <auto field>
constexpr std::array<Property, 4> AtEachCorner() {
  return {Of<0, field>(), Of<1, field>(), Of<2, field>(), Of<3, field>()};
}

constexpr auto kOffsets = AtEachCorner<&QuadCorner::offset>();
constexpr auto kColors = AtEachCorner<&QuadCorner::color>();
constexpr auto kCustom = AtEachCorner<&QuadCorner::customData>();

}  // namespace

const Property kOffset[4] = {kOffsets[0], kOffsets[1], kOffsets[2], kOffsets[3]};
const Property kColor[4] = {kColors[0], kColors[1], kColors[2], kColors[3]};
const Property kCustomData[4] = {kCustom[0], kCustom[1], kCustom[2], kCustom[3]};

}  // namespace tresk::ui::image_mesh
