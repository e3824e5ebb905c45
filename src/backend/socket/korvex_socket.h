#pragma once

#include "backend/connection/connection_parameters.h"
#include "backend/socket/i_korvex_socket_v2.h"
#include "backend/socket/retry_policy.h"

namespace tresk::backend {

class IKorvexClientV2;

/// Keeps one socket connected for whoever is signed in. At most one connection process runs at a
/// time; calls wait for it.
class KorvexSocket final : public RefCounted, public IKorvexSocketV2 {
 public:
  struct Config {
    SocketConnectionParameters ConnectionParameters;
    Ref<IRetryPolicy> RetryPolicy = ConstantDelayRetryPolicy::Instance();
  };

  /// Makes its own socket unless it is given one.
  KorvexSocket(Ref<IKorvexClientV2> korvexClient, Config config, Ref<net::Socket> mockSocket = {});

  bool IsConnected() const override { return socket_ && socket_->IsConnected(); }
  bool IsConnecting() const override { return socket_ && socket_->IsConnecting(); }
  bool Disposed() const override { return !socket_; }
  Ref<net::Socket> NakamaSocket() const override { return socket_; }
  const SocketConnectionParameters& ConnectionParameters() const override { return parameters_; }
  Task<Ref<net::Socket>> GetSocket() override;
  /// The connection stays: the server knew the player when it connected.
  Task<Ref<net::Socket>> RenewRefusedSession() override;

  /// Closes the socket for good. Calls that are still waiting for it are cancelled.
  void Dispose();

 private:
  void RegisterEvents();
  void UnRegisterEvents();

  CancellationToken NewConnectionToken();
  void CancelConnection();
  Task<> WaitForSessionAndConnect(CancellationToken ct);
  Task<> ConnectAsync(std::string userId, int delayMs, CancellationToken ct);
  Task<> Attempt(CancellationToken ct);
  /// False when the server refuses the session as expired.
  Task<bool> Connect(Ref<net::Session> session);
  void CloseSocket();

  void OnSessionChanged(const Ref<net::Session>& session);
  void ReconnectOnClosed();

  Ref<IKorvexClientV2> korvexClient_;
  SocketConnectionParameters parameters_;
  Ref<IRetryPolicy> retryPolicy_;
  Ref<net::Socket> socket_;
  Task<> taskConnect_;
  CancellationTokenSource tokenSourceConnect_;
  std::string sessionUserId_;
  /// The session of the last connection made.
  Ref<net::Session> connectedSession_;
};

}  // namespace tresk::backend
