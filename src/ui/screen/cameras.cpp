/*
 * Fits a camera's viewport to a rectangle's place on the screen, and copies a canvas's scale and
 * size while setting a camera's distance to match.
 */
#include "ui/screen/cameras.h"

#include "platform/engine/services/screen.h"

namespace tresk::ui {

void RectTransformCamera::LateUpdate() {
  const auto camera = GetNode().Get<Camera>();
  if (!camera || !rectTransform) return;
  const Rect pixels = View::WorldToScreen(rectTransform.WorldRect());
  camera->viewport = Rect::FromMinMax(pixels.Min() / Screen::Size(), pixels.Max() / Screen::Size());
}

void JoinedPerspectiveCanvas::ApplySource() {
  constexpr float kLeastScale = 0.001f;
  if (!source) return;
  const Vector2 scale = source->GetNode().LocalScale();
  GetNode().SetLocalScale(scale);
  GetNode().SetSizeDelta(source->GetNode().SizeDelta());
  if (!perspectiveCamera) return;
  const Node& eye = perspectiveCamera->GetNode();
  // A scale of 0.5 doubles the default distance, from -1006 to -2012; the floor keeps a zero scale
  // from dividing.
  eye.SetLocalPosition({eye.LocalPosition().XY(), baseZpos / std::max(scale.x, kLeastScale)});
}

}  // namespace tresk::ui
