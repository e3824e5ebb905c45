/*
 * Opens a socket, subscribes the service to its notifications and then marks the service
 * initialized; a teardown cancels both a start under way and the subscription.
 */
#include "support/notifications/socket_listener.h"

#include "backend/adapters/i_korvex_client.h"
#include "backend/adapters/i_korvex_socket.h"
#include "foundation/services/services.h"

namespace tresk::support {

Task<> SocketListener::Initialize() {
  TearDown();
  initialization_ = {};
  // Taken before the wait, since a second Initialize replaces the source; a cancelled start then
  // ends without subscribing.
  const CancellationToken token = initialization_.Token();
  const auto socket = co_await Services::Get<backend::IKorvexClient>()->NewSocket();
  if (token.IsCancellationRequested()) co_return;
  notifications_ = socket->ReceivedNotification.Subscribe(this, &SocketListener::OnNotification);
  initialized_.TrySetResult();
  OnListening();
}

void SocketListener::TearDown() {
  initialization_.Cancel();
  notifications_.Cancel();
}

}  // namespace tresk::support
