/*
 * Relays the engine's pause and focus calls to subscribers. The overloads that take a callback
 * fill two separate events, and the ones that take a bool are the engine's own calls, which raise
 * them.
 */
#pragma once

#include "platform/engine/scene/component.h"

namespace tresk::app {

/// Brings pause and focus to those who are not components. An owner has one callback of each kind.
class IAppLifecycleManager {
 public:
  virtual ~IAppLifecycleManager() = default;
  virtual void OnApplicationPause(const Action<bool>& callback) = 0;
  virtual void OnApplicationFocus(const Action<bool>& callback) = 0;
  virtual void Remove(const Owner& owner) = 0;
};

class AppLifecycleManager : public Component, public IAppLifecycleManager {
 public:
  void OnApplicationPause(const Action<bool>& callback) override { Replace(paused_, callback); }
  void OnApplicationFocus(const Action<bool>& callback) override { Replace(focused_, callback); }
  void Remove(const Owner& owner) override {
    paused_.Unsubscribe(owner);
    focused_.Unsubscribe(owner);
  }

  void OnApplicationPause(bool paused) override { paused_.Raise(paused); }
  void OnApplicationFocus(bool focused) override { focused_.Raise(focused); }

 private:
  // Dropping the owner's earlier callback first keeps one for each kind: registering twice for
  // pause replaces the first, and leaves that owner's focus callback alone.
  static void Replace(Event<bool>& event, const Action<bool>& callback) {
    event.Unsubscribe(callback.GetOwner());
    event.Subscribe(callback);
  }

  Event<bool> paused_;
  Event<bool> focused_;
};

}  // namespace tresk::app
