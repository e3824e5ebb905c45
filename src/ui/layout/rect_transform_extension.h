#pragma once

#include "platform/engine/scene/component.h"

namespace tresk {
class Camera;
class Canvas;
}  // namespace tresk

namespace tresk::ui {

/// Measures and places rectangles, however they are anchored.
struct RectTransformExtension {
  static Vector2 GetSize(const Node& t) { return t.Size(); }
  static float GetWidth(const Node& t) { return t.Size().x; }
  static float GetHeight(const Node& t) { return t.Size().y; }
  /// In the world, as if the object were neither scaled nor turned.
  static Vector2 GetCenter(const Node& t) { return t.Position().XY() + t.LocalRect().Center(); }
  static void FillParent(const Node& t);
  static void ClearAllChildren(const Node& t) { t.DestroyChildren(); }
  static void SetRight(const Node& rt, float right) { rt.SetOffsetMax({-right, rt.OffsetMax().y}); }
  /// Puts `rt` on a point of `target`, given as fractions of it, plus an offset.
  static void AnchorTo(const Node& rt, const Node& target, Vector2 attachPivot,
                       Vector2 attachOffset, const Handle<Canvas>& canvas = {});
};

using RectTransformExtensions = RectTransformExtension;

struct RendererExtensions {
  /// Whether one of its corners is in the camera's view, or without a camera on the screen.
  static bool IsVisibleFrom(const Node& rectTransform, const Handle<Camera>& camera = {});
};

}  // namespace tresk::ui
