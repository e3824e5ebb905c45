#pragma once

#include <string>

#include "foundation/services/service_provider.h"
#include "platform/base/cancellation.h"
#include "platform/base/task.h"

namespace tresk::net {
class Session;
}

namespace tresk::backend {

class IKorvexClient;
class IKorvexSocket;

/// The base of a service that hears the shared socket: at each session with a player it attaches
/// the service's handlers to the socket once, and the first time it is ready for good. A newer
/// session overtakes a set-up still waiting for the socket.
class SocketService : public RefCounted {
 public:
  /// Ends once the handlers are attached, and stays ended.
  Task<> ListenerReady() { return listenerReady_.GetTask(); }
  void TearDown();

 protected:
  /// `readyLine` is logged once the handlers are attached.
  SocketService(Handle<IKorvexClient> client, std::string readyLine);

  /// Subscribes the handlers; the socket was detached from them just before.
  virtual void Attach(IKorvexSocket& socket) = 0;
  virtual void Detach(IKorvexSocket& socket) = 0;
  /// A session with a player has begun, before the handlers are attached.
  virtual void OnSession(const net::Session&) {}

  Handle<IKorvexClient> client_;
  Ref<IKorvexSocket> notificationSocket_;

 private:
  void ClientOnSessionChanged(const Ref<net::Session>& session);
  Task<> InitializeNotificationListener();

  std::string readyLine_;
  TaskCompletionSource<> listenerReady_;
  Optional<CancellationTokenSource> cancelInit_;
};

}  // namespace tresk::backend
