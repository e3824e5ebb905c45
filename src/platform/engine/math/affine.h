#pragma once

#include "platform/engine/math/rect.h"

namespace tresk {

/// A map of the plane, given by where it sends the two unit axes and the origin.
/// `outer * inner` applies `inner` first.
struct Affine {
  Vector2 xAxis{1, 0};
  Vector2 yAxis{0, 1};
  Vector2 origin;

  static constexpr Affine Translation(Vector2 offset) { return {.origin = offset}; }
  static constexpr Affine Scale(Vector2 scale) { return {{scale.x, 0}, {0, scale.y}, {}}; }
  /// Counter-clockwise.
  static Affine Rotation(float degrees) {
    const float sin = std::sin(degrees * kDegreesToRadians);
    const float cos = std::cos(degrees * kDegreesToRadians);
    return {{cos, sin}, {-sin, cos}, {}};
  }

  constexpr Vector2 ApplyToVector(Vector2 vector) const {
    return xAxis * vector.x + yAxis * vector.y;
  }
  constexpr Vector2 Apply(Vector2 point) const { return ApplyToVector(point) + origin; }

  /// The upright rectangle that encloses the mapped one.
  constexpr Rect Bounds(const Rect& rect) const {
    const Vector2 across = xAxis * rect.width;
    const Vector2 up = yAxis * rect.height;
    return Rect::FromCenter(Apply(rect.Center()), Max(across, -across) + Max(up, -up));
  }

  constexpr float Determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }

  /// A map that flattens the plane has no inverse: the result then sends everything to zero.
  constexpr Affine Inverse() const {
    const float determinant = Determinant();
    if (determinant == 0) return Scale({0, 0});
    Affine inverse{
        Vector2{yAxis.y, -xAxis.y} / determinant, Vector2{-yAxis.x, xAxis.x} / determinant, {}};
    inverse.origin = -inverse.ApplyToVector(origin);
    return inverse;
  }

  constexpr Affine operator*(const Affine& inner) const {
    return {ApplyToVector(inner.xAxis), ApplyToVector(inner.yAxis), Apply(inner.origin)};
  }
  constexpr bool operator==(const Affine&) const = default;
};

}  // namespace tresk
