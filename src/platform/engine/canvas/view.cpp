/*
 * Converts between pixels and world units by one scale and a shift of half the screen.
 */
#include "platform/engine/canvas/view.h"

#include "platform/engine/services/screen.h"

namespace tresk {

float View::PixelsPerUnit() {
  const Vector2 scale = Screen::Size() / kReferenceResolution;
  // The smaller ratio keeps the whole reference area in view: 1440 by 1920 pixels give min(2,
  // 1.5), so 1.5 pixels per unit.
  return std::min(scale.x, scale.y);
}

Rect View::WorldRect() { return Rect::FromCenter({}, Screen::Size() / PixelsPerUnit()); }

Vector2 View::ScreenToWorld(Vector2 pixel) {
  return (pixel - Screen::Size() / 2) / PixelsPerUnit();
}

Vector2 View::WorldToScreen(Vector2 point) { return point * PixelsPerUnit() + Screen::Size() / 2; }

Rect View::ScreenToWorld(const Rect& pixels) {
  return Rect::FromMinMax(ScreenToWorld(pixels.Min()), ScreenToWorld(pixels.Max()));
}

Rect View::WorldToScreen(const Rect& rect) {
  return Rect::FromMinMax(WorldToScreen(rect.Min()), WorldToScreen(rect.Max()));
}

}  // namespace tresk
