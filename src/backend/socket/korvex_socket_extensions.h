#pragma once

#include <string>

#include "backend/client/korvex_client_extensions.h"
#include "platform/net/socket.h"

namespace tresk::backend {

struct SocketConnectionParameters;

struct CreateMatchRequest {
  void Fields(Archive& field);

  bool authoritative = false;
  bool inviteOnly = false;
  List<std::string> invitedPlayers;
  Optional<net::TextMap> teamPreferences;
};

/// Has the server make a match, through the call `createMatchRpc`, and joins it.
Task<net::Match> CreateAuthoritativeMatch(Ref<net::Socket> socket, CreateMatchRequest request,
                                          std::string createMatchRpc);

/// The socket's operations, as both generations of the socket offer them. Each waits until the
/// socket is connected, is logged by name, and logs its failure before passing it on. One that the
/// server refuses as expired is tried once more, after the client's renewal of the session.
class KorvexSocketExtensions : public net::SocketOperations {
 public:
  static constexpr std::string_view Tag = "[KORVEX SOCKET]";

  virtual bool IsConnected() const = 0;
  virtual bool IsConnecting() const = 0;
  virtual const SocketConnectionParameters& ConnectionParameters() const = 0;
  /// Waits, without a time limit, until the socket is connected.
  virtual Task<Ref<net::Socket>> GetSocket() = 0;
  /// Once the game has put the socket away, as it ends or restarts, nothing more goes through it.
  virtual bool Disposed() const { return false; }
  /// Has the client renew the session that the socket connected with, which the server has just
  /// refused as expired, and gives the socket to try again on. Calls refused together, over either
  /// transport, share one renewal.
  virtual Task<Ref<net::Socket>> RenewRefusedSession() = 0;

  /// Runs `func(net::Socket&)`, which returns a task, as one logged call.
  template <class F>
  auto CallApi(std::string apiName, F func) -> std::invoke_result_t<F&, net::Socket&> {
    try {
      auto socket = co_await BeginCall(apiName);
      try {
        co_return co_await func(*socket);
      } catch (const net::ApiResponseException& error) {
        if (!KorvexClientExtensions::IsExpiredRefusal(error)) throw;
      }
      // The server's clock may run ahead of ours: it is tried once more with a renewed session.
      socket = co_await RenewRefusedSession();
      co_return co_await func(*socket);
    } catch (...) {
      LogFailure(apiName, ErrorPtr::Current());
      throw;
    }
  }

  Task<Json> Request(net::SocketRequest request) final;

  using SocketOperations::CreateMatchAsync;
  Task<net::Match> CreateMatchAsync(const CreateMatchRequest& request);

  // Calls by id, their records written and read as `TypedRequestJson` and `ReadTypedAnswer` say.

  Task<net::ApiRpc> RpcAsync(Text id, Text payload = {}) {
    return SocketOperations::RpcAsync(id, payload);
  }

  /// `RpcAsync<Response>("Id", request)`; without a response type, the answer is dropped.
  template <class TResponse = void, RequestRecord TRequest>
  Task<TResponse> RpcAsync(Text id, const TRequest& request) {
    auto answer = RpcAsync(id, TypedRequestJson(request));
    if constexpr (std::is_void_v<TResponse>) {
      return answer;
    } else {
      return answer.Then(&ReadTypedAnswer<TResponse>);
    }
  }

  /// `RpcAsync<Response>("Id")` sends an empty object.
  template <class TResponse>
  Task<TResponse> RpcAsync(Text id) {
    return RpcAsync<TResponse>(id, Nothing());
  }

 private:
  Task<Ref<net::Socket>> BeginCall(std::string apiName);
  void LogFailure(Text apiName, const ErrorPtr& error) const;
};

}  // namespace tresk::backend
