/*
 * Keeps one listener and its area as shared state, and decides at each press whether that listener
 * keeps the keys.
 */
#include "platform/engine/input/keyboard_focus.h"

#include "platform/base/static.h"

namespace tresk {
namespace {

struct Focus {
  Handle<IKeyboardListener> listener;
  Node area;
};

const Static<Focus> focus;

}  // namespace

void KeyboardFocus::Take(Handle<IKeyboardListener> listener, Node area) {
  // The new holder is in place before the old one is told, so a `Release` from within
  // `OnFocusLost` cannot undo it.
  const Focus before = std::exchange(*focus, {listener, std::move(area)});
  if (before.listener && before.listener != listener) before.listener->OnFocusLost();
}

void KeyboardFocus::Release(const Handle<IKeyboardListener>& listener) {
  if (focus->listener == listener) *focus = {};
}

Handle<IKeyboardListener> KeyboardFocus::Holder() { return focus->listener; }

void KeyboardFocus::OnPress(const Node& hit) {
  if (hit && focus->area && hit.IsChildOf(focus->area)) return;
  const auto listener = focus->listener.Lock();
  // A press on nothing takes the keys without asking.
  if (hit && listener && listener->KeepsKeysOnPress(hit)) return;
  Take(nullptr, {});
}

}  // namespace tresk
