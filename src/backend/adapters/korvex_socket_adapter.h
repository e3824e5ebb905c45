#pragma once

#include "backend/adapters/i_korvex_socket.h"
#include "backend/socket/i_korvex_socket_v2.h"

namespace tresk::backend {

/// Lays the older socket interface over the newer socket. It only watches the connection; it never
/// opens or closes it.
class KorvexSocketAdapter final : public RefCounted, public IKorvexSocket {
 public:
  explicit KorvexSocketAdapter(const Ref<IKorvexSocketV2>& socket);

  bool IsConnected() const override { return socket_->IsConnected(); }
  bool IsConnecting() const override { return socket_->IsConnecting(); }
  bool Disposed() const override { return socket_->Disposed(); }
  const SocketConnectionParameters& ConnectionParameters() const override {
    return socket_->ConnectionParameters();
  }
  Task<Ref<net::Socket>> GetSocket() override { return socket_->GetSocket(); }
  Task<Ref<net::Socket>> RenewRefusedSession() override { return socket_->RenewRefusedSession(); }
  Task<> SocketConnected() const override { return connected_.GetTask(); }

  /// Stops watching. Everything else goes on working.
  void Dispose();

 private:
  void OnConnected();
  void OnClosed();

  Ref<IKorvexSocketV2> socket_;
  TaskCompletionSource<> connected_;
};

}  // namespace tresk::backend
