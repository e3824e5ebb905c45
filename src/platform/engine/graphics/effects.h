#pragma once

#include "platform/engine/canvas/canvas_element.h"
#include "platform/engine/math/color.h"

namespace tresk {

/// Draws the silhouette of its object's graphic behind it, `distance` away. A text has a softer
/// shadow and a rounder outline of its own.
class Shadow : public CanvasElement {
 public:
  explicit Shadow(Color color = Color::Black().WithAlpha(0.5f), Vector2 distance = {0, -4})
      : CanvasElement(Role::Effect), color(color), distance(distance) {}

  Color color;
  Vector2 distance;

  /// Where the silhouettes go, as multiples of `distance`.
  virtual std::span<const Vector2> Directions() const {
    static constexpr Vector2 kOne[] = {{1, 1}};
    return kOne;
  }

  void CopyTo(Node copy) const override { CopySettingsTo(copy.GetOrAdd<Shadow>()); }

 protected:
  void CopySettingsTo(Shadow& copy) const {
    copy.color = color;
    copy.distance = distance;
    copy.SetEnabled(Enabled());
  }
};

/// Draws that silhouette all around the graphic.
class Outline : public Shadow {
 public:
  explicit Outline(Color color = Color::Black(), float width = 2) : Shadow(color, {width, width}) {}

  std::span<const Vector2> Directions() const override {
    static constexpr Vector2 kAround[] = {{1, 0},  {0.7f, 0.7f},   {0, 1},  {-0.7f, 0.7f},
                                          {-1, 0}, {-0.7f, -0.7f}, {0, -1}, {0.7f, -0.7f}};
    return kAround;
  }

  void CopyTo(Node copy) const override { CopySettingsTo(copy.GetOrAdd<Outline>()); }
};

}  // namespace tresk
