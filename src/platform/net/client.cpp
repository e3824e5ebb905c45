/*
 * Turns calls on the game server into HTTP posts and their responses into sessions, records or
 * errors. A call builds a Post with its authorization, Send repeats it as the options allow, and
 * SendOnce passes it to Network. Calls made with a session first go through Authorize, which may
 * fetch a fresh one. Before SendOnce gives back an answer or throws a refusal, it waits for the
 * socket to dispatch the pushes that the response names.
 */
#include "platform/net/client.h"

#include <cmath>

#include "platform/base/archive.h"
#include "platform/base/delay.h"
#include "platform/base/encoding.h"
#include "platform/base/numbers.h"
#include "platform/net/network.h"
#include "platform/net/socket.h"

namespace tresk::net {
namespace {

// A refusal is judged by its status, so 503 is tried again and 404 is not. Of the other errors, a
// ConnectionError alone counts, so a cancellation ends the call.
bool IsWorthRetrying(const ErrorPtr& error) {
  const auto* refusal = error.As<ApiResponseException>();
  return refusal ? refusal->StatusCode() >= 500 : error.Is<ConnectionError>();
}

// A network error is told apart before the body is parsed, as it is no refusal by the server. A
// refusal whose body is not JSON or has no message takes the response's own error text.
std::string BodyOf(HttpResponse response) {
  if (response.IsSuccess()) return std::move(response.body);
  if (response.IsNetworkError()) throw ConnectionError(response.networkError);
  const auto error = Json::TryParse(response.body).ValueOrDefault();
  throw ApiResponseException(response.status, error["message"].StringOr(response.Error()),
                             response.body);
}

std::string RpcPath(const std::string& id) { return "/v1/rpc/" + UrlEscape(id); }
Json WithId(const std::string& id) { return Json::Object({{"id", id}}); }
Json WithToken(const std::string& token) { return Json::Object({{"token", token}}); }

}  // namespace

Client::Client(Options options) : options_(std::move(options)) {}

Url Client::Address(std::string target) const {
  return {options_.scheme, options_.host, options_.port, std::move(target)};
}

// The client remembers the latest socket alone: that one's session id goes out with requests, and
// its pushes are waited for.
Ref<Socket> Client::CreateSocket() {
  auto socket = MakeRef<Socket>(this);
  socket_ = socket;
  return socket;
}

// The method becomes part of both name and path: "Device" gives "AuthenticateDevice", the name
// that faults are matched with, and "/v1/session/Device".
Task<Ref<Session>> Client::AuthenticateAsync(std::string method, Json credential,
                                             std::string username, bool create, TextMap vars) {
  credential.Set("username", username).Set("create", create).Set("vars", ToJsonValue(vars));
  return RequestSession("Authenticate" + method, "/v1/session/" + method, credential);
}

Task<Ref<Session>> Client::SessionRefreshAsync(Ref<Session> session, TextMap vars) {
  return RequestSession(
      "SessionRefresh", "/v1/session/refresh",
      Json::Object({{"refreshToken", session->RefreshToken}, {"vars", ToJsonValue(vars)}}));
}

// Uses the token as given, without Authorize, so logging out never refreshes the session first.
Task<> Client::SessionLogoutAsync(std::string authToken, std::string refreshToken) {
  return Send({"SessionLogout", "/v1/api/SessionLogout", "Bearer " + authToken,
               Json::Object({{"refreshToken", refreshToken}}).ToString()});
}

// Shows the server key, since there may be no valid session yet. Both tokens are read as required
// strings, while a missing "created" counts as false.
Task<Ref<Session>> Client::RequestSession(std::string name, std::string path, Json body) {
  const Post post{name, path, "Key " + options_.serverKey, body.ToString()};
  const auto answer = Json::Parse(co_await Send(post));
  auto session = Session::Restore(answer["token"].AsString(), answer["refreshToken"].AsString());
  session->Created = answer["created"].BoolOr(false);
  co_return session;
}

// The payload goes out and the answer comes back as raw text. Authorization is settled once, so
// retries repeat the same token.
Task<ApiRpc> Client::RpcAsync(Ref<Session> session, std::string id, std::string payload,
                              CallOptions options) {
  const Post post{id, RpcPath(id), co_await Authorize(session), std::move(payload)};
  co_return ApiRpc{id, co_await Send(post, options)};
}

Task<ApiRpc> Client::RpcWithKeyAsync(std::string httpKey, std::string id, std::string payload,
                                     CallOptions options) {
  const Post post{id, RpcPath(id), "HttpKey " + httpKey, std::move(payload)};
  co_return ApiRpc{id, co_await Send(post, options)};
}

Task<Json> Client::Request(Ref<Session> session, std::string operation, Json arguments) {
  const Post post{operation, "/v1/api/" + UrlEscape(operation), co_await Authorize(session),
                  arguments.ToString()};
  co_return Json::Parse(co_await Send(post));
}

Task<ApiAccount> Client::GetAccountAsync(Ref<Session> session) {
  co_return FromJsonValue<ApiAccount>(co_await Request(session, "GetAccount"));
}

// This and the calls below are no coroutines: the referenced text is copied into JSON before they
// return, so it need not outlive the call.
Task<> Client::LinkDeviceAsync(Ref<Session> session, const std::string& id) {
  return Request(session, "LinkDevice", WithId(id));
}

Task<> Client::LinkCustomAsync(Ref<Session> session, const std::string& id) {
  return Request(session, "LinkCustom", WithId(id));
}

Task<> Client::LinkFacebookAsync(Ref<Session> session, const std::string& token, bool import) {
  return Request(session, "LinkFacebook", WithToken(token).Set("import", import));
}

Task<> Client::LinkAppleAsync(Ref<Session> session, const std::string& token) {
  return Request(session, "LinkApple", WithToken(token));
}

Task<> Client::UnlinkDeviceAsync(Ref<Session> session, const std::string& id) {
  return Request(session, "UnlinkDevice", WithId(id));
}

Task<> Client::UnlinkCustomAsync(Ref<Session> session, const std::string& id) {
  return Request(session, "UnlinkCustom", WithId(id));
}

Task<> Client::UnlinkFacebookAsync(Ref<Session> session, const std::string& token) {
  return Request(session, "UnlinkFacebook", WithToken(token));
}

Task<> Client::UnlinkAppleAsync(Ref<Session> session, const std::string& token) {
  return Request(session, "UnlinkApple", WithToken(token));
}

Task<std::string> Client::Authorize(Ref<Session> session) {
  // Expiry is judged at the latest moment the request may arrive. With a Timeout of 15, a token
  // with 10 seconds left is refreshed now, and one with 20 is used as it is.
  const auto arrival = DateTime::UtcNow().AddSeconds(Timeout);
  if (options_.autoRefreshSession && session->HasExpired(arrival) &&
      !session->HasRefreshExpired(arrival)) {
    // Replaces the local reference alone; the caller's session object is left unchanged. If the
    // refresh token runs out by then too, the old token is sent and the server decides.
    session = co_await SessionRefreshAsync(session);
  }
  co_return "Bearer " + session->AuthToken;
}

Task<std::string> Client::Send(Post post, CallOptions options) {
  for (int attempt = 0;; ++attempt) {
    options.cancellation.ThrowIfCancellationRequested();
    try {
      // Post is copied for each attempt, because SendOnce moves the body out of its own.
      co_return co_await WithCancellation(SendOnce(post), options.cancellation);
    } catch (const Error& error) {
      // With maxRetries 2 there are up to three attempts; with 0 the first failure is thrown. A
      // lost answer may belong to a call that was done, so a retry can do it twice.
      if (attempt >= options.retry.maxRetries || !IsWorthRetrying(error)) throw;
    }
    // A base of 500 waits 500, 1000, then 2000 ms. The wait stands outside the handler because
    // co_await is not allowed in a catch block.
    const auto delay = TimeSpan::FromMilliseconds(std::ldexp(options.retry.baseDelayMs, attempt));
    co_await DelayRealTime(delay, options.cancellation);
  }
}

Task<std::string> Client::SendOnce(Post post) {
  HttpRequest request{.method = "POST",
                      .url = Address({}).Origin() + post.path,
                      .headers = {{"Authorization", post.authorization}},
                      .body = std::move(post.body),
                      .timeoutSeconds = static_cast<double>(Timeout)};
  // Kept from before the wait: if the socket has another session by the time the response comes,
  // the push number does not belong to it and is not waited for.
  const auto socketId = socket_ ? socket_->SessionId() : "";
  if (!socketId.empty()) request.headers.Set("X-Tresk-Socket", socketId);

  auto response = co_await Network::Get().Send(std::move(request), post.name);
  const auto lastPush = TryParseInt64(response.headers.Get("X-Tresk-Last-Push"));
  if (lastPush && socket_ && socket_->SessionId() == socketId) {
    co_await socket_->WhenDispatched(*lastPush);
  }
  // Comes last, so that a refusal too is thrown after its pushes were dispatched.
  co_return BodyOf(std::move(response));
}

}  // namespace tresk::net
