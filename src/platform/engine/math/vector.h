/*
 * Supplies the vector arithmetic that rectangles, particles and the atlas share. Both types are
 * plain values: the operators return new vectors, and the compound assignments go through the
 * binary operators, so a change to `+` also changes `+=`. Lengths all come from `SqrMagnitude`,
 * and what needs its square root is not constexpr.
 */
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/engine/math/scalar.h"

namespace tresk {

/// A point, size or direction in the plane; y points up. Two vectors multiply axis by axis.
struct Vector2 {
  float x = 0;
  float y = 0;

  static constexpr Vector2 Zero() { return {}; }
  static constexpr Vector2 One() { return {1, 1}; }

  /// Axis 0 is x, axis 1 is y.
  constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
  // Any axis but 0 reads y, with no range check. `Atlas::PixelsOf` indexes a size this way to run
  // one formula for width and height.
  constexpr float operator[](int axis) const { return axis == 0 ? x : y; }

  constexpr float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Divides by the length, so (3, 4) becomes (0.6, 0.8). A length of 1e-5 or less gives the zero
  // vector instead of a division by almost nothing, so callers cannot count on a unit length.
  Vector2 Normalized() const {
    const float length = Magnitude();
    return length > 1e-5f ? *this / length : Vector2{};
  }

  // Compares exactly, without the tolerance of `Approximately`.
  constexpr bool operator==(const Vector2&) const = default;
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
  constexpr Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
  constexpr Vector2 operator*(Vector2 other) const { return {x * other.x, y * other.y}; }
  // An axis of `other` that is zero gives an infinity or NaN on that axis.
  constexpr Vector2 operator/(Vector2 other) const { return {x / other.x, y / other.y}; }
  constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
  constexpr Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
  friend constexpr Vector2 operator*(float factor, Vector2 vector) { return vector * factor; }
  constexpr Vector2& operator+=(Vector2 other) { return *this = *this + other; }
  constexpr Vector2& operator-=(Vector2 other) { return *this = *this - other; }
  constexpr Vector2& operator*=(float factor) { return *this = *this * factor; }
  constexpr Vector2& operator/=(float divisor) { return *this = *this / divisor; }
};

// With `b` of unit length this is how far `a` reaches along `b`, negative when it points the other
// way.
constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
// Works on each axis alone, so the result may be neither input: (1, 5) and (3, 2) give (1, 2).
// `Rect::Union` finds its corner so.
constexpr Vector2 Min(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
constexpr Vector2 Max(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

/// A point with a depth (a greater z is farther from the viewer), or angles about the three axes.
struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
  // Not explicit, so a `Vector2` passes wherever a `Vector3` is taken, at depth 0 unless one is
  // given.
  constexpr Vector3(Vector2 point, float z = 0) : x(point.x), y(point.y), z(z) {}

  static constexpr Vector3 Zero() { return {}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }

  constexpr Vector2 XY() const { return {x, y}; }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  Vector3 Normalized() const {
    const float length = Magnitude();
    return length > 1e-5f ? *this / length : Vector3{};
  }

  constexpr bool operator==(const Vector3&) const = default;
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator+(Vector3 other) const {
    return {x + other.x, y + other.y, z + other.z};
  }
  constexpr Vector3 operator-(Vector3 other) const { return *this + -other; }
  constexpr Vector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
  constexpr Vector3 operator/(float divisor) const {
    return {x / divisor, y / divisor, z / divisor};
  }
  friend constexpr Vector3 operator*(float factor, Vector3 vector) { return vector * factor; }
  constexpr Vector3& operator+=(Vector3 other) { return *this = *this + other; }
  constexpr Vector3& operator-=(Vector3 other) { return *this = *this - other; }
  constexpr Vector3& operator*=(float factor) { return *this = *this * factor; }
};

inline float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
// Also takes one `Vector2` and one `Vector3`, the flat one converting to depth 0.
inline float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

}  // namespace tresk
