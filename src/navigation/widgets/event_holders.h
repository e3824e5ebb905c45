#pragma once

#include <string>

#include "navigation/navigator.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::navigation {

/// An event that several scenes raise and hear. Derive a class to name one: `Shared<MyEvent>()`.
class MotraEventProxy : public SharedAsset {
 public:
  void Invoke() const { event_.Raise(); }
  Subscription AddListener(const Action<>& action) { return event_.Subscribe(action); }
  /// Removes the owner's listener of that method, or all of the owner's.
  template <class... Method>
  void RemoveListener(const Owner& owner, Method... method) {
    event_.Unsubscribe(owner, method...);
  }

 private:
  Event<> event_;
};

class GenericMotraEvent : public Component {
 public:
  void Invoke() const { OnInvoke.Raise(); }

  Event<> OnInvoke;
};

/// The navigator's commonest calls, on an object that a button or a clip can name.
template <class Base>
class NavigatorCalls : public Base {
 public:
  void Open(std::string panelID) { ServiceLocator::Navigator()->Open(std::move(panelID)); }
  void Back() { ServiceLocator::Navigator()->Back(); }
  void BackFrom(const std::string& panelName) { ServiceLocator::Navigator()->BackFrom(panelName); }
};

using NavigatorWrapper = NavigatorCalls<Component>;
using NavigatorWrapperSO = NavigatorCalls<SharedAsset>;

}  // namespace tresk::navigation
