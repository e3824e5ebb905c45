#pragma once

#include "platform/engine/scene/component.h"
#include "platform/engine/scene/node.h"

namespace tresk::navigation {

class IBackButtonListener {
 public:
  virtual ~IBackButtonListener() = default;

  /// An on-screen back button was pressed.
  virtual void OnBackClicked() = 0;
  /// This listener is the one to act.
  virtual void OnBackAction() = 0;
};

/// Hands each press of the back key to one listener: the last to register of those still there.
class BackButtonManager : public Component {
 public:
  void Register(Handle<IBackButtonListener> listener);
  /// Removes its first registration.
  void Unregister(const Handle<IBackButtonListener>& listener);
  Handle<IBackButtonListener> GetActiveListener() const;
  bool IsActive(const Handle<IBackButtonListener>& listener) const;
  void Back();

  /// While the object that holds it is active the key is ignored; on-screen buttons still work.
  /// Hold it by what is active only while the screen shows, such as a kit frame's `screen`: a
  /// screen that is left, or destroyed, then keeps the key from none of those that follow it.
  void HoldKey(Node holder);
  void ReleaseKey(const Node& holder);
  bool KeyHeld() const;

  void Update() override;

 private:
  List<Handle<IBackButtonListener>> listeners_;
  List<Node> keyHolders_;
};

/// A listener that is registered while it is enabled. Put it on an object that is active only
/// while its screen shows, such as a kit frame's `screen`.
class BaseBackButtonListener : public Component, public IBackButtonListener {
 public:
  void Register();
  void Unregister();
  /// Acts exactly like the key.
  void OnBackClicked() override;

  void OnEnable() override { Register(); }
  void OnDisable() override { Unregister(); }
};

}  // namespace tresk::navigation
