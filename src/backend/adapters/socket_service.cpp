#include "backend/adapters/socket_service.h"

#include "backend/adapters/i_korvex_client.h"
#include "backend/adapters/i_korvex_socket.h"
#include "platform/base/log.h"
#include "platform/net/session.h"

namespace tresk::backend {

SocketService::SocketService(Handle<IKorvexClient> client, std::string name)
    : client_(std::move(client)), name_(std::move(name)) {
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
  const CancellationToken token = cancelInit_->Token();
  const auto socket = co_await client_->NewSocket();
  if (token.IsCancellationRequested()) co_return;
  if (socket) {
    Detach(*socket);
    Attach(*socket);
    notificationSocket_ = socket;
  }
  listenerReady_.TrySetResult();
  LogDebug(name_ + " Initialized");
}

void SocketService::TearDown() {
  if (cancelInit_) cancelInit_->Cancel();
  cancelInit_.Reset();
  if (client_) client_->SessionChanged.Unsubscribe(*this);
  if (notificationSocket_) Detach(*notificationSocket_);
}

}  // namespace tresk::backend
