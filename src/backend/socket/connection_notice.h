#pragma once

#include "platform/engine/scene/component.h"

namespace tresk::backend {

class IKorvexSocket;

/// Shows `notice` while the game server's socket is down, so that a screen whose calls wait for
/// the server says why nothing happens. Put it on an object that stays active.
class ConnectionNotice : public Component {
 public:
  Node notice;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show();

  Ref<IKorvexSocket> socket_;
};

/// A line with a spinner that says the connection is lost, below `parent`'s other children.
Node BuildConnectionNotice(Node parent);

}  // namespace tresk::backend
