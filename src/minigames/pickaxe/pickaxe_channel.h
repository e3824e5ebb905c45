#pragma once

#include <functional>

#include "minigames/pickaxe/pickaxe_records.h"
#include "platform/base/event.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/scene/component.h"

namespace tresk::minigames {

class GameEventListenerPickaxeVector2;

/// A channel that hands a cell from one part of the dig's screens to others that do not know it.
/// A listener that comes or goes while the channel calls its listeners counts from the next call.
class GameEventPickaxeVector2 : public SharedAsset {
 public:
  void Subscribe(GameEventListenerPickaxeVector2& listener);
  void Unsubscribe(GameEventListenerPickaxeVector2& listener);
  void Invoke(const PickaxeVector2& pickaxeVector2);

  /// Called after the listeners; may be empty.
  std::function<void(const PickaxeVector2&)> OnInvoke;

 private:
  List<Handle<GameEventListenerPickaxeVector2>> _listeners;
};

/// Raises `response` with each cell of its channel, while it is enabled.
class GameEventListenerPickaxeVector2 : public Component {
 public:
  Handle<GameEventPickaxeVector2> gameEvent;
  Event<const PickaxeVector2&> response;

  void OnEnable() override;
  void OnDisable() override;
  void OnInvoke(const PickaxeVector2& pickaxeVector2) { response.Raise(pickaxeVector2); }
};

}  // namespace tresk::minigames
