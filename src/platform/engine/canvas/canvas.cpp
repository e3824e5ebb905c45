/*
 * Sizes a root `Screen` canvas to the area it shows in, and finds the root canvas and pixel scale
 * for those inside it.
 */
#include "platform/engine/canvas/canvas.h"

#include "platform/engine/canvas/camera.h"

namespace tresk {

bool Canvas::IsRoot() const {
  const Node parent = GetNode().Parent();
  return !parent || !parent.GetInParent<Canvas>();
}

Handle<Canvas> Canvas::RootCanvas() {
  return IsRoot() ? this : GetNode().Parent().GetInParent<Canvas>()->RootCanvas();
}

float Canvas::ScaleFactor() {
  return View::PixelsPerUnit() * RootCanvas()->GetNode().WorldScale().x;
}

void Canvas::Update() {
  if (WorldArea() != fittedArea_ || referenceResolution != fittedResolution_) FitScreen();
}

void Canvas::CopyTo(Node copy) const {
  // The mode is only set on construction, so a canvas that the copy already has keeps its own.
  auto& canvas = copy.Get<Canvas>() ? *copy.Get<Canvas>() : copy.Add<Canvas>(sorting, mode_);
  canvas.sorting = sorting;
  canvas.overrideSorting = overrideSorting;
  canvas.planeDistance = planeDistance;
  canvas.receivesTouches = receivesTouches;
  canvas.worldCamera = worldCamera;
  canvas.referenceResolution = referenceResolution;
  canvas.SetEnabled(Enabled());
}

Rect Canvas::WorldArea() const {
  return worldCamera ? worldCamera->WorldRect() : View::WorldRect();
}

void Canvas::FitScreen() {
  fittedArea_ = WorldArea();
  fittedResolution_ = referenceResolution;
  // The area and resolution are stored before this return, so `Update` does not retry in every
  // frame for a canvas that is not fitted.
  if (mode_ != CanvasMode::Screen || fittedArea_.IsEmpty() || !IsRoot()) return;
  const Vector2 room = fittedArea_.Size() / referenceResolution;
  // The smaller ratio keeps the whole reference in view: an area of 30 by 20 and a reference of 10
  // by 10 give scale 2 and size 15 by 10.
  const float least = std::min(room.x, room.y);
  const float scale = Approximately(least, 1) ? 1 : least;
  const Node& node = GetNode();
  node.Place({0.5f, 0.5f}, {}, fittedArea_.Size() / scale);
  node.SetLocalScale(scale);
  node.SetPosition({fittedArea_.Center(), node.Position().z});
}

}  // namespace tresk
