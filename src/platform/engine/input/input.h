#pragma once

#include <string>

#include "platform/engine/math/vector.h"

namespace tresk {

/// The keys that do something other than type. `Back` is the phone's back key, Esc on a keyboard.
enum class Key {
  Back,
  Enter,
  Backspace,
  Delete,
  Left,
  Right,
  Home,
  End,
  SelectAll,
  Copy,
  Cut,
  Paste,
};

/// A key going down, or, when `text` is not empty, some typing.
struct Keystroke {
  Key key = Key::Back;
  bool shift = false;
  std::string text;
};

/// What the player is doing in this frame. Positions are screen pixels from the bottom left corner.
/// Scene objects hear of the pointer through the handlers of pointer_events.h instead.
class Input {
 public:
  static Vector2 PointerPosition();
  /// How far the pointer moved in this frame.
  static Vector2 PointerDelta();
  static bool PointerHeld();
  /// True only in the frame in which it happened.
  static bool PointerPressed();
  static bool PointerReleased();
  /// False for a key that went to the text being edited.
  static bool KeyPressed(Key key);

  // The window and the test driver report here, at any time. Reports take effect in order at the
  // start of a frame, and a press and its release never share one.

  static void MovePointer(Vector2 position);
  static void PressPointer(Vector2 position);
  static void ReleasePointer(Vector2 position);
  /// Ends a press without a click, as when the window loses the focus.
  static void CancelPointer();
  /// In notches: positive y is away from the player, positive x to the right.
  static void TurnWheel(Vector2 notches);
  static void PressKey(Key key, bool shift = false);
  static void TypeText(std::string text);
};

}  // namespace tresk
