/*
 * Helpers that place a rectangle against its parent or another one, and test it against a view,
 * working in world space where two objects need not share a parent.
 */
#include "ui/layout/rect_transform_extension.h"

#include "platform/engine/canvas/camera.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/graphics/mesh.h"

namespace tresk::ui {

void RectTransformExtension::FillParent(const Node& t) {
  t.SetPivot(anchor::kCenter);
  t.Stretch();
}

void RectTransformExtension::AnchorTo(const Node& rt, const Node& target, Vector2 attachPivot,
                                      Vector2 attachOffset, const Handle<Canvas>& canvas) {
  // Scales the offset by the ratio of the common reference height to the canvas's own reference
  // resolution; without a canvas the offset is used as it is.
  const Vector2 unit = canvas
                           ? Vector2::One() * kReferenceResolution.y / canvas->referenceResolution
                           : Vector2::One();
  // Fractions outside 0 to 1 are clamped, so only the offset can lead off the target.
  const Vector2 point = target.WorldRect().At({Clamp01(attachPivot.x), Clamp01(attachPivot.y)});
  rt.SetPosition({point + attachOffset * unit, target.Position().z});
}

bool RendererExtensions::IsVisibleFrom(const Node& rectTransform, const Handle<Camera>& camera) {
  const Rect view = camera ? camera->WorldRect() : View::WorldRect();
  return std::ranges::any_of(Corners(rectTransform.LocalRect()), [&](Vector2 corner) {
    // Corners are converted one by one, so turning and scaling count.
    return view.Contains(rectTransform.LocalToWorld(corner));
  });
}

}  // namespace tresk::ui
