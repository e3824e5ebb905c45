/*
 * Defines the properties that clips can animate, each as a pair of plain functions that read and
 * write an `AnimatedValue`. Templates cover the properties that differ just in an accessor or an
 * axis; the rest are written out. Other code tells properties apart by address, so a copy of one
 * would not be recognised as the same property.
 */
#include "platform/engine/animation/property.h"

#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scroll/scroll_rect.h"

namespace tresk::property {
namespace {

using Value = AnimatedValue;

// A property that is a getter and a setter of the object itself.
template <class T, T (Node::*get)() const, void (Node::*set)(T) const>
constexpr Property OfNode() {
  // The accessors are template arguments because the lambdas must capture nothing to become the
  // function pointers that `Property` stores.
  return {sizeof(T) / sizeof(float), [](const Node& node) { return Value((node.*get)()); },
          [](const Node& node, Value value) {
            if constexpr (std::is_same_v<T, float>) (node.*set)(value.x);
            if constexpr (std::is_same_v<T, Vector2>) (node.*set)(value.XY());
            if constexpr (std::is_same_v<T, Vector3>) (node.*set)(value.XYZ());
          }};
}

template <int axis>
constexpr Property AnchoredAxis() {
  return {1, [](const Node& node) { return Value(node.AnchoredPosition()[axis]); },
          [](const Node& node, Value value) {
            // The position is read afresh on each write, so the other axis keeps whatever another
            // track or a layout gave it.
            Vector2 position = node.AnchoredPosition();
            position[axis] = value.x;
            node.SetAnchoredPosition(position);
          }};
}

template <int axis>
constexpr Property ScrollAxis() {
  return {
      1, [](const Node& node) { return Value(node.Get<ScrollRect>()->NormalizedPosition()[axis]); },
      [](const Node& node, Value value) {
        node.Get<ScrollRect>()->SetNormalizedPosition(axis, value.x);
      }};
}

}  // namespace

// These need no code at startup, since the templates are `constexpr`; clips that are globals
// elsewhere can refer to them.
const Property kPosition = OfNode<Vector3, &Node::Position, &Node::SetPosition>();
const Property kLocalPosition = OfNode<Vector3, &Node::LocalPosition, &Node::SetLocalPosition>();
const Property kAnchoredPosition =
    OfNode<Vector2, &Node::AnchoredPosition, &Node::SetAnchoredPosition>();
// Unlike `kAnchoredPosition`, which `Poser` treats as an offset from rest, the single axes are
// absolute: 100 here means x = 100, not 100 further on.
const Property kAnchoredX = AnchoredAxis<0>();
const Property kAnchoredY = AnchoredAxis<1>();
const Property kSizeDelta = OfNode<Vector2, &Node::SizeDelta, &Node::SetSizeDelta>();
const Property kOffsetMin = OfNode<Vector2, &Node::OffsetMin, &Node::SetOffsetMin>();
const Property kOffsetMax = OfNode<Vector2, &Node::OffsetMax, &Node::SetOffsetMax>();
const Property kScale = OfNode<Vector2, &Node::LocalScale, &Node::SetLocalScale>();
const Property kRotation = OfNode<float, &Node::LocalRotation, &Node::SetLocalRotation>();
const Property kWorldRotation = OfNode<float, &Node::Rotation, &Node::SetRotation>();
const Property kEulerAngles =
    OfNode<Vector3, &Node::LocalEulerAngles, &Node::SetLocalEulerAngles>();

// In a blend the object is on for as long as the value is above 0. Going from 1 to 0 it stays
// active until the blend is complete; going from 0 to 1 it is active as soon as the weight leaves
// 0.
const Property kActive{1, [](const Node& node) { return Value(node.ActiveSelf() ? 1.f : 0.f); },
                       [](const Node& node, Value value) { node.SetActive(value.x > 0); }};

// Reading adds the canvas group too, so binding a track is enough to create it. The clamp catches
// eases that overshoot: `OutBack` from 0 to 1 is already at about 1.09 halfway.
const Property kAlpha{
    1, [](const Node& node) { return Value(node.GetOrAdd<CanvasGroup>().alpha); },
    [](const Node& node, Value value) { node.GetOrAdd<CanvasGroup>().alpha = Clamp01(value.x); }};

const Property kColor{4, [](const Node& node) { return Value(node.Get<Graphic>()->color); },
                      [](const Node& node, Value value) {
                        node.Get<Graphic>()->color = {Clamp01(value.x), Clamp01(value.y),
                                                      Clamp01(value.z), Clamp01(value.w)};
                      }};

// Touches alpha alone, so that the other three channels can change independently.
const Property kColorAlpha{
    1, [](const Node& node) { return Value(node.Get<Graphic>()->color.a); },
    [](const Node& node, Value value) { node.Get<Graphic>()->color.a = Clamp01(value.x); }};

const Property kFillAmount{
    1, [](const Node& node) { return Value(node.Get<Image>()->FillAmount()); },
    [](const Node& node, Value value) { node.Get<Image>()->SetFillAmount(value.x); }};

const Property kSliderValue{
    1, [](const Node& node) { return Value(node.Get<Slider>()->Value()); },
    [](const Node& node, Value value) { node.Get<Slider>()->SetValue(value.x); }};

const Property kScrollX = ScrollAxis<0>();
const Property kScrollY = ScrollAxis<1>();

}  // namespace tresk::property
