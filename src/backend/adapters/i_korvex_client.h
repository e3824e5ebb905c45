#pragma once

#include "backend/client/korvex_client_extensions.h"
#include "platform/base/event.h"

namespace tresk::backend {

class IKorvexSocket;

/// The client as the game's services know it, from `Services`. Its operations are those of its
/// base, and those of `IKorvexClientV2`, over which it lies.
class IKorvexClient : public KorvexClientExtensions {
 public:
  static constexpr const char* UnknownApiName = "<unknown>";

  virtual Task<bool> RestoreSession() = 0;
  virtual Task<> UpdateSession(const Ref<net::Session>& newSession) = 0;
  /// Forgets the stored tokens; the session in memory stays.
  virtual void ResetSession() = 0;
  /// None before the first sign-in. It never waits.
  virtual Ref<net::Session> CurrentSession() = 0;
  virtual bool IsLive() const = 0;

  int Timeout() const { return NakamaClient()->Timeout; }
  void SetTimeout(int seconds) { NakamaClient()->Timeout = seconds; }

  /// The one socket that everybody shares.
  virtual Ref<IKorvexSocket> Socket() const = 0;
  /// The same, as a task that has already ended.
  Task<Ref<IKorvexSocket>> NewSocket() { return Task<Ref<IKorvexSocket>>::FromResult(Socket()); }
  /// Freezes the socket's `SocketConnected`; the connection itself stays.
  virtual Task<> CloseSocket() = 0;

  template <class F>
  auto CallApi(F func) {
    return KorvexClientExtensions::CallApi(UnknownApiName, std::move(func));
  }

  /// Needs no session, and is not logged.
  Task<net::ApiRpc> RpcWithKeyAsync(Text httpKey, Text id, Text payload,
                                    const net::CallOptions& options = {}) {
    return NakamaClient()->RpcWithKeyAsync(httpKey, id, payload, options);
  }

  Event<const Ref<net::Session>&>& SessionChanged;
  /// Raised when the server refuses a session as expired that looked valid here, once for each
  /// session, over either transport. The client renews it as well.
  Event<const Ref<net::Session>&>& SessionExpired;
  /// Raised once when a call finds that the session can no longer be refreshed, as after a month
  /// without one: whoever hears it signs in again. While anyone listens, calls wait for that next
  /// session; otherwise they fail with `SessionRefreshExpiredError`.
  Event<>& SessionRefreshExpired;
  /// Raised, with its id, around each `RpcAsync` that has both a request and a response record. The
  /// second is raised only after a success.
  Event<IKorvexClient&, Text> OnBeforeRpc;
  Event<IKorvexClient&, Text> OnAfterRpc;

 protected:
  IKorvexClient(Event<const Ref<net::Session>&>& sessionChanged,
                Event<const Ref<net::Session>&>& sessionExpired, Event<>& sessionRefreshExpired)
      : SessionChanged(sessionChanged),
        SessionExpired(sessionExpired),
        SessionRefreshExpired(sessionRefreshExpired) {}

  void BeforeTypedRpc(Text id) override { OnBeforeRpc.Raise(*this, id); }
  void AfterTypedRpc(Text id) override { OnAfterRpc.Raise(*this, id); }
};

/// The game's call by id: `TypedRpcAsync<Response>(client, "Id", request)`. A side that is "typed"
/// uses `JsonMode::Graph`, and the other `JsonMode::Fields`.
template <class TResponse, class TRequest>
Task<TResponse> TypedRpcAsync(const Ref<IKorvexClient>& client, const std::string& id,
                              const TRequest& payload, bool typedResponse = true,
                              bool typedRequest = false) {
  const auto modeFor = [](bool typed) { return typed ? JsonMode::Graph : JsonMode::Fields; };
  return client->RpcAsync(id, ToJson(payload, modeFor(typedRequest)))
      .Then(kNoOwner, [mode = modeFor(typedResponse)](const net::ApiRpc& answer) {
        return FromJson<TResponse>(answer.Payload, mode);
      });
}

}  // namespace tresk::backend
