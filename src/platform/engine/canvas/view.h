#pragma once

#include "platform/engine/math/rect.h"

namespace tresk {

/// The area that every screen is designed for. It is always wholly visible: a taller or wider
/// window shows more around it.
inline constexpr Vector2 kReferenceResolution{720, 1280};

/// How the one world lies on the screen. World units are canvas units, with the origin at the
/// screen's centre; screen points are pixels from the bottom left.
class View {
 public:
  static float PixelsPerUnit();
  /// All that the screen shows.
  static Rect WorldRect();

  static Vector2 ScreenToWorld(Vector2 pixel);
  static Vector2 WorldToScreen(Vector2 point);
  static Rect ScreenToWorld(const Rect& pixels);
  static Rect WorldToScreen(const Rect& rect);
};

}  // namespace tresk
