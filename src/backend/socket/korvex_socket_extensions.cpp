/*
 * Sends socket operations through `CallApi`, which waits for a connected socket, runs the
 * operation and logs a failure before rethrowing it. `Request` is the common way in for plain
 * operations, while making a match is one call of two steps, an RPC and a join. A refusal as
 * expired can run the whole operation a second time, so what it needs is captured by copy.
 */
#include "backend/socket/korvex_socket_extensions.h"

#include "backend/client/korvex_client_extensions.h"
#include "backend/client/redact.h"
#include "backend/connection/connection_parameters.h"
#include "platform/base/log.h"
#include "platform/engine/application/application.h"

namespace tresk::backend {
namespace {

std::string ApiNameOf(const net::SocketRequest& request) {
  // A request of type `X` is logged as `XAsync`; an RPC is logged with its id and its payload,
  // which passes through `Redact` first.
  if (request.type != "Rpc") return request.type + "Async";
  return Format("RpcAsync({0}) {1}", request.body["id"].AsString(),
                Redact(request.body["payload"].AsString()));
}

}  // namespace

void CreateMatchRequest::Fields(Archive& field) {
  field("authoritative", authoritative);
  field("inviteOnly", inviteOnly);
  field("invitedPlayers", invitedPlayers);
  field.IfPresent("teamPreferences", teamPreferences);
}

Task<net::Match> CreateAuthoritativeMatch(Ref<net::Socket> socket, CreateMatchRequest request,
                                          std::string createMatchRpc) {
  const auto answer = co_await socket->RpcAsync(createMatchRpc, ToJson(request));
  // An answer that does not parse and one without a `matchId` both give an empty id, and so the
  // same error.
  const auto matchId = Json::TryParse(answer.Payload).ValueOrDefault()["matchId"].StringOr("");
  if (matchId.empty()) throw InvalidOperationError("Could not create match");
  co_return co_await socket->JoinMatchAsync(matchId);
}

Task<Json> KorvexSocketExtensions::Request(net::SocketRequest request) {
  return CallApi(ApiNameOf(request),
                 [request](net::Socket& socket) { return socket.Request(request); });
}

Task<net::Match> KorvexSocketExtensions::CreateMatchAsync(const CreateMatchRequest& request) {
  return CallApi("CreateAuthoritativeMatch", [this, request](net::Socket& socket) {
    return CreateAuthoritativeMatch(&socket, request, ConnectionParameters().createMatchRpc);
  });
}

Task<Ref<net::Socket>> KorvexSocketExtensions::BeginCall(std::string apiName) {
  // Logged after the wait, so the line marks when the call goes out, not when it was asked for.
  const auto socket = co_await GetSocket();
  LogInfo("{0}: CallApi({1})", Tag, apiName);
  co_return socket;
}

void KorvexSocketExtensions::LogFailure(Text apiName, const ErrorPtr& error) const {
  // Only a cut connection or a cancellation is quiet, and only during shutdown; a server's refusal
  // is still reported then.
  const bool cut = error.Is<net::ConnectionError>() || error.Is<CancelledError>();
  if (cut && (Disposed() || Application::IsQuitting())) {
    // The game closes the socket as it ends or restarts; what was still on its way is no fault of
    // the link.
    LogDebug("{0}: {1} ended with the socket", Tag, apiName);
    return;
  }
  if (KorvexClientExtensions::LogAnswer(Tag, apiName, error)) return;
  if (error.Is<net::ConnectionError>()) {
    LogError("{0}: Connection Error while calling Api: {1}", Tag, apiName);
  } else {
    LogError("{0}: Generic Error while calling Api: {1}", Tag, apiName);
  }
  LogException(error);
}

}  // namespace tresk::backend
