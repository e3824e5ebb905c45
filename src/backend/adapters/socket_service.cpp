/*
 * Attaches a service's handlers to the shared socket whenever the client gets a session with a
 * player. Each such session first reaches `OnSession`, then starts a set-up that cancels the one
 * before it.
 */
#include "backend/adapters/socket_service.h"

#include "backend/adapters/i_korvex_client.h"
#include "backend/adapters/i_korvex_socket.h"
#include "platform/base/log.h"
#include "platform/net/session.h"

namespace tresk::backend {

SocketService::SocketService(Handle<IKorvexClient> client, std::string readyLine)
    : client_(std::move(client)), readyLine_(std::move(readyLine)) {
  client_->SessionChanged.Subscribe(this, &SocketService::ClientOnSessionChanged);
}

void SocketService::ClientOnSessionChanged(const Ref<net::Session>& session) {
  if (!session || session->UserId.empty()) return;
  OnSession(*session);
  InitializeNotificationListener().Forget();
}

Task<> SocketService::InitializeNotificationListener() {
  if (cancelInit_) cancelInit_->Cancel();
  cancelInit_ = CancellationTokenSource();
  // The token is held locally, because a newer session may replace `cancelInit_` during the wait
  // below.
  const CancellationToken token = cancelInit_->Token();
  const auto socket = co_await client_->NewSocket();
  if (token.IsCancellationRequested()) co_return;
  if (socket) {
    // The client hands out the same socket at each session, so attaching without detaching would
    // subscribe the handlers twice.
    Detach(*socket);
    Attach(*socket);
    notificationSocket_ = socket;
  }
  listenerReady_.TrySetResult();
  LogDebug(readyLine_);
}

void SocketService::TearDown() {
  if (cancelInit_) cancelInit_->Cancel();
  cancelInit_.Reset();
  if (client_) client_->SessionChanged.Unsubscribe(*this);
  if (notificationSocket_) Detach(*notificationSocket_);
}

}  // namespace tresk::backend
