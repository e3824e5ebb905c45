#pragma once

#include "platform/engine/math/vector.h"

namespace tresk {

/// An upright rectangle; (x, y) is its bottom left corner.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  static constexpr Rect FromMinMax(Vector2 min, Vector2 max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
  }
  static constexpr Rect FromCenter(Vector2 center, Vector2 size) {
    return FromMinMax(center - size / 2, center + size / 2);
  }

  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {XMax(), YMax()}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return Min() + Size() / 2; }
  constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }

  /// The point at a fraction of the rectangle: (0, 0) is bottom left, (1, 1) top right.
  constexpr Vector2 At(Vector2 fraction) const { return Min() + Size() * fraction; }

  constexpr bool Contains(Vector2 point) const {
    return point.x >= x && point.x < XMax() && point.y >= y && point.y < YMax();
  }
  constexpr bool Overlaps(const Rect& other) const {
    return other.XMax() > x && other.x < XMax() && other.YMax() > y && other.y < YMax();
  }

  /// Empty when the two do not overlap.
  constexpr Rect Intersection(const Rect& other) const {
    const Vector2 min = tresk::Max(Min(), other.Min());
    return FromMinMax(min, tresk::Max(min, tresk::Min(Max(), other.Max())));
  }
  constexpr Rect Union(const Rect& other) const {
    return FromMinMax(tresk::Min(Min(), other.Min()), tresk::Max(Max(), other.Max()));
  }
  constexpr Rect Expanded(float margin) const {
    return {x - margin, y - margin, width + 2 * margin, height + 2 * margin};
  }

  constexpr bool operator==(const Rect&) const = default;
};

/// Distances inward from the four sides of a rectangle: margins, paddings, borders. Write them as
/// `All(d)`, `Symmetric(horizontal, vertical)` or by the fields' names, `{.left = 8, .top = 4}`:
/// numbers in braces alone do not compile, as their order was too easily misread.
struct Insets {
  /// Takes the place of a first number in braces, and refuses it.
  struct NamesOnly {
    explicit NamesOnly() = default;
    constexpr bool operator==(const NamesOnly&) const = default;
  };
  [[no_unique_address]] NamesOnly namesOnly = NamesOnly();
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;

  static constexpr Insets All(float distance) {
    return {.left = distance, .right = distance, .top = distance, .bottom = distance};
  }
  static constexpr Insets Symmetric(float horizontal, float vertical) {
    return {.left = horizontal, .right = horizontal, .top = vertical, .bottom = vertical};
  }

  constexpr float Horizontal() const { return left + right; }
  constexpr float Vertical() const { return top + bottom; }
  constexpr Rect Shrink(const Rect& rect) const {
    return {rect.x + left, rect.y + bottom, rect.width - Horizontal(), rect.height - Vertical()};
  }

  constexpr bool operator==(const Insets&) const = default;
};
static_assert(sizeof(Insets) == 4 * sizeof(float));

}  // namespace tresk
