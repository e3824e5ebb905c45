#pragma once

#include "platform/engine/canvas/view.h"
#include "platform/engine/math/color.h"
#include "platform/engine/scene/component.h"

namespace tresk {

/// A window on the world: the part of the screen that the canvases assigned to it fill and are cut
/// to. All cameras share the one `View`, and the game also draws without any.
class Camera : public Component {
 public:
  /// The enabled camera that has been so the longest, or empty.
  static Handle<Camera> Main();

  /// In fractions of the screen.
  Rect viewport{0, 0, 1, 1};
  /// The main camera's shows wherever nothing is drawn.
  Color backgroundColor = Color::Black();

  Rect PixelRect() const;
  Rect WorldRect() const { return View::ScreenToWorld(PixelRect()); }
  float Aspect() const { return PixelRect().width / PixelRect().height; }
  /// Half the height that it shows, in world units.
  float OrthographicSize() const { return WorldRect().height / 2; }

  /// Viewport points run from (0, 0) at its bottom left to (1, 1) at its top right.
  Vector2 WorldToViewportPoint(Vector2 point) const;
  Vector2 ViewportToWorldPoint(Vector2 point) const { return WorldRect().At(point); }
  /// Whether any of the object's rectangle lies in its view.
  bool Sees(Node node) const { return WorldRect().Overlaps(node.WorldRect()); }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tresk
