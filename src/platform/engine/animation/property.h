#pragma once

#include "platform/engine/math/color.h"
#include "platform/engine/scene/node.h"

namespace tresk {

/// A number, vector or colour on its way from one value to another. A single number fills every
/// slot, so that `2` is also a uniform scale.
struct AnimatedValue {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;

  constexpr AnimatedValue() = default;
  constexpr AnimatedValue(float all) : x(all), y(all), z(all), w(all) {}
  constexpr AnimatedValue(float x, float y, float z = 0, float w = 0) : x(x), y(y), z(z), w(w) {}
  constexpr AnimatedValue(Vector2 vector) : x(vector.x), y(vector.y) {}
  constexpr AnimatedValue(Vector3 vector) : x(vector.x), y(vector.y), z(vector.z) {}
  constexpr AnimatedValue(Color color) : x(color.r), y(color.g), z(color.b), w(color.a) {}

  constexpr Vector2 XY() const { return {x, y}; }
  constexpr Vector3 XYZ() const { return {x, y, z}; }

  constexpr bool operator==(const AnimatedValue&) const = default;
  constexpr AnimatedValue operator+(AnimatedValue v) const {
    return {x + v.x, y + v.y, z + v.z, w + v.w};
  }
  constexpr AnimatedValue operator-(AnimatedValue v) const { return *this + v * -1; }
  constexpr AnimatedValue operator*(float f) const { return {x * f, y * f, z * f, w * f}; }
};

/// Something about a scene object that tweens and clips can change.
struct Property {
  /// How many slots of the value it uses.
  int slots;
  AnimatedValue (*get)(const Node& node);
  void (*set)(const Node& node, AnimatedValue value);
};

namespace property {

extern const Property kPosition, kLocalPosition;
extern const Property kAnchoredPosition, kAnchoredX, kAnchoredY;
extern const Property kSizeDelta, kOffsetMin, kOffsetMax;
extern const Property kScale;
/// About the viewing axis, and about all three.
extern const Property kRotation, kWorldRotation, kEulerAngles;
/// Above 0 is active.
extern const Property kActive;
/// Of the object's canvas group, which is added when it has none.
extern const Property kAlpha;
/// Of the object's graphic, image, slider or scroll view.
extern const Property kColor, kColorAlpha, kFillAmount, kSliderValue, kScrollX, kScrollY;

}  // namespace property
}  // namespace tresk
