/*
 * Keeps the enabled cameras in one shared list, in the order they were enabled, and maps viewport
 * fractions to pixels and world points to viewport fractions.
 */
#include "platform/engine/canvas/camera.h"

#include "platform/base/static.h"
#include "platform/engine/services/screen.h"

namespace tresk {
namespace {

struct EnabledCameras {
  std::vector<Handle<Camera>> all;
};

}  // namespace

Handle<Camera> Camera::Main() {
  const auto& cameras = Singleton<EnabledCameras>().all;
  return cameras.empty() ? nullptr : cameras.front();
}

Rect Camera::PixelRect() const {
  return Rect::FromMinMax(viewport.Min() * Screen::Size(), viewport.Max() * Screen::Size());
}

Vector2 Camera::WorldToViewportPoint(Vector2 point) const {
  const Rect seen = WorldRect();
  return (point - seen.Min()) / seen.Size();
}

// A camera that is enabled again joins at the back, behind those that stayed enabled.
void Camera::OnEnable() { Singleton<EnabledCameras>().all.emplace_back(this); }

void Camera::OnDisable() { std::erase(Singleton<EnabledCameras>().all, this); }

}  // namespace tresk
