/*
 * Keeps a channel's listeners and passes each cell to them in the order they subscribed.
 */
#include "minigames/pickaxe/pickaxe_channel.h"

namespace tresk::minigames {

void GameEventPickaxeVector2::Subscribe(GameEventListenerPickaxeVector2& listener) {
  _listeners.Add(&listener);
}

void GameEventPickaxeVector2::Unsubscribe(GameEventListenerPickaxeVector2& listener) {
  // Takes out the first match only, so a listener added twice stays in once; one that is not in
  // the list is ignored.
  const int at = _listeners.FindIndex([&](const auto& each) { return each.Get() == &listener; });
  if (at >= 0) _listeners.RemoveAt(at);
}

void GameEventPickaxeVector2::Invoke(const PickaxeVector2& pickaxeVector2) {
  const auto listeners = _listeners;  // a change while they are called counts from the next call
  for (const auto& listener : listeners) {
    // An entry whose handle tests empty is skipped, not removed.
    if (listener) listener->OnInvoke(pickaxeVector2);
  }
  if (OnInvoke) OnInvoke(pickaxeVector2);
}

void GameEventListenerPickaxeVector2::OnEnable() {
  if (gameEvent) gameEvent->Subscribe(*this);
}

void GameEventListenerPickaxeVector2::OnDisable() {
  if (gameEvent) gameEvent->Unsubscribe(*this);
}

}  // namespace tresk::minigames
