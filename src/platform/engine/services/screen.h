#pragma once

#include "platform/base/event.h"
#include "platform/engine/math/rect.h"

namespace tresk {

/// The surface that the game is drawn on, in pixels from its bottom left corner.
/// The window, or a test, keeps it up to date.
class Screen {
 public:
  /// 720 x 1280 until something says otherwise.
  static Vector2 Size();
  /// The part that no notch or system bar covers.
  static Rect SafeArea();
  static float Dpi();

  static void Resize(Vector2 size, Insets unsafeMargins = {});

  static Event<>& Resized();
};

}  // namespace tresk
