#include "platform/engine/services/screen.h"

#include <algorithm>

#include "platform/base/static.h"

namespace tresk {
namespace {

struct Surface {
  Vector2 size{720, 1280};
  Insets unsafeMargins;
  float dpi = 320;
  Event<> resized;
};

Surface& TheSurface() { return Singleton<Surface>(); }

}  // namespace

Vector2 Screen::Size() { return TheSurface().size; }

Rect Screen::SafeArea() { return TheSurface().unsafeMargins.Shrink(Rect::FromMinMax({}, Size())); }

float Screen::Dpi() { return TheSurface().dpi; }

void Screen::Resize(Vector2 size, Insets unsafeMargins) {
  Surface& surface = TheSurface();
  size = Max(size, Vector2::One());
  if (size == surface.size && unsafeMargins == surface.unsafeMargins) return;
  surface.size = size;
  surface.unsafeMargins = unsafeMargins;
  // However large the window, it stands for a phone whose shorter side is 360 density-independent
  // units, held upright or on its side.
  surface.dpi = 160 * std::min(size.x, size.y) / 360;
  surface.resized.RaiseGuarded();
}

Event<>& Screen::Resized() { return TheSurface().resized; }

}  // namespace tresk
