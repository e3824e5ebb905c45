#pragma once

#include "platform/base/json.h"
#include "platform/base/ref.h"
#include "platform/base/task.h"

namespace tresk::net {
struct ApiNotification;
}

namespace tresk::backend {
class IKorvexSocket;
}

namespace tresk::data {

/// A part of the player's state that the server owns, and pushes whole whenever it changes. The
/// client never asks for it and never writes it.
class PushedState : public RefCounted {
 public:
  /// Ends with the first push.
  Task<> Initialized() const { return initialized_.GetTask(); }

  void ListenTo(backend::IKorvexSocket& socket);
  /// Takes the content of one push. One that cannot be read throws, and changes nothing.
  void Receive(const Json& content);

 protected:
  explicit PushedState(int notificationCode) : notificationCode_(notificationCode) {}

  virtual void Apply(const Json& content) = 0;

 private:
  void OnNotification(const net::ApiNotification& notification);

  int notificationCode_;
  TaskCompletionSource<> initialized_;
};

}  // namespace tresk::data
