#pragma once

#include "platform/engine/input/input.h"
#include "platform/engine/scene/node.h"

namespace tresk {

/// What takes the keys while the player is editing a text.
class IKeyboardListener {
 public:
  virtual ~IKeyboardListener() = default;

  virtual void OnKeystroke(const Keystroke& stroke) = 0;
  /// Another listener took the keys, or the player pressed somewhere else.
  virtual void OnFocusLost() = 0;
  /// Whether a press on `pressed`, outside the area, leaves the keys here (a button of its own).
  virtual bool KeepsKeysOnPress(const Node& /*pressed*/) const { return false; }
};

/// Says who has the keys; at most one listener does.
class KeyboardFocus {
 public:
  /// A press outside `area` and its descendants takes the keys away again.
  static void Take(Handle<IKeyboardListener> listener, Node area);
  /// Does nothing unless the listener has them, and tells it nothing.
  static void Release(const Handle<IKeyboardListener>& listener);
  static Handle<IKeyboardListener> Holder();

  static void OnPress(const Node& hit);
};

}  // namespace tresk
