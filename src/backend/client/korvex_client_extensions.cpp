/*
 * Turns the client's methods into requests to the server. Ordinary operations pack their arguments
 * as JSON and go through `Send`, and those with a typed result are read back by `As`. Calls by id
 * go through `SendText` or `SendTyped`, which log request and answer in redacted form. All of
 * these use `CallApi`, which supplies the net client and a session, while sign-ins go straight to
 * the net client.
 */
#include "backend/client/korvex_client_extensions.h"

#include "backend/client/operation_table.h"
#include "backend/client/redact.h"
#include "platform/base/log.h"
#include "platform/base/log_filter.h"

namespace tresk::backend {
namespace {

using SessionTask = KorvexClientExtensions::SessionTask;
using SessionRef = Ref<net::Session>;

/// "JoinGroupAsync" is the server's "JoinGroup".
std::string OperationOf(const std::string& apiName) {
  // Without "Async" in the name, `rfind` gives `npos` and the whole name is kept.
  return apiName.substr(0, apiName.rfind("Async"));
}

template <class Record>
Task<Record> As(const Task<Json>& answer) {
  return answer.Then([](const Json& json) { return FromJsonValue<Record>(json); });
}

// Both keys are present whichever list the caller filled.
Json Players(const List<std::string>& ids, const List<std::string>& usernames) {
  return Json::Object({{"ids", ToJsonValue(ids)}, {"usernames", ToJsonValue(usernames)}});
}

}  // namespace

// The name is taken by value, because the wait for a session may outlast the caller's string. The
// line is logged after that wait, so it marks a call that has its session.
SessionTask KorvexClientExtensions::BeginCall(std::string apiName) {
  const auto session = co_await GetSession();
  LogInfo("{0}: CallApi({1})", Tag, apiName);
  co_return session;
}

// Both the status and the exact text must match. A 401 with any other message is not taken for an
// expired session.
bool KorvexClientExtensions::IsExpiredRefusal(const net::ApiResponseException& error) {
  return error.StatusCode() == 401 && error.Message() == "Auth token expired";
}

// Returns true when the failure was logged here as a warning, and false when the caller still has
// to report it. A 404 gives a warning and true; a 503 gives false, and `LogFailure` then logs it
// as an error.
bool KorvexClientExtensions::LogAnswer(std::string_view tag, std::string_view apiName,
                                       const ErrorPtr& error) {
  if (error.Is<SessionRefreshExpiredError>()) {
    LogWarning("{0}: {1} needs a new sign-in: {2}", tag, apiName, error.Message());
    return true;
  }
  // The server's refusal (4xx) is an answer that the caller reads; if none does, whoever ends the
  // chain (`Forget`, the frame loop) logs it as the error it then is. A fault of the server's own
  // (5xx) is an error at once.
  if (const auto* refused = error.As<net::ApiResponseException>();
      refused && refused->StatusCode() >= 400 && refused->StatusCode() < 500) {
    LogWarning("{0}: {1} was refused: {2}", tag, apiName, refused->Message());
    return true;
  }
  return false;
}

void KorvexClientExtensions::LogFailure(Text apiName, const ErrorPtr& error) {
  if (LogAnswer(Tag, apiName, error)) return;
  LogError("{0}: Generic Error while calling Api: {1}", Tag, apiName);
  LogException(error);
}

Task<net::ApiRpc> KorvexClientExtensions::RpcAsync(Text id, const net::CallOptions& options) {
  // The empty braces mean no payload, which differs from an empty one only in the log: `SendText`
  // then adds nothing after the id, and sends a default string.
  return SendText(id, {}, options);
}

Task<net::ApiRpc> KorvexClientExtensions::RpcAsync(Text id, Text payload,
                                                   const net::CallOptions& options) {
  return SendText(id, payload, options);
}

// The parameters are values, since the coroutine goes on after the caller's references may be
// gone. The lambda may capture them by reference, because this frame waits until the call has
// ended.
Task<net::ApiRpc> KorvexClientExtensions::SendText(std::string id, Optional<std::string> payload,
                                                   net::CallOptions options) {
  const auto shown = payload ? " " + Redact(*payload) : "";
  const auto answer = co_await CallApi(
      Format("RpcAsync({0}){1}", id, shown), [&](net::Client& client, SessionRef session) {
        // This line is written once the call has its session, so it does not appear while a
        // sign-in is still awaited.
        LogInfo("{0} SEND: id:{1}{2}", Tag, id, shown);
        return client.RpcAsync(session, id, payload.ValueOrDefault(), options);
      });
  // An answer may be the whole configuration: it is read again only for a line that is kept.
  if (IsLogged(LogSeverity::Info)) LogInfo("{0} RECV: id:{1} {2}", Tag, id, Redact(answer.Payload));
  co_return answer;
}

Task<net::ApiRpc> KorvexClientExtensions::SendTyped(std::string id, std::string json,
                                                    net::CallOptions options) {
  const auto shown = Redact(json);
  // Unlike in `SendText`, the request is logged before the call begins, and so even if no session
  // ever comes.
  LogInfo("{0} SEND: id:{1} {2}", Tag, id, shown);
  const auto answer = co_await CallApi(Format("RpcAsync({0}) {1}", id, shown),
                                       [&](net::Client& client, SessionRef session) {
                                         return client.RpcAsync(session, id, json, options);
                                       });
  if (IsLogged(LogSeverity::Info)) {
    LogInfo("{0} RECV: id:{1} {2}", Tag, id,
            Format("Id: {0}, Payload: {1}", answer.Id, Redact(answer.Payload)));
  }
  co_return answer;
}

// A call through `CallApi` waits for a session, and a sign-in is what brings one, so this and the
// other sign-ins avoid it. The session goes to the caller and is not made current here: that takes
// `UpdateSession`.
SessionTask KorvexClientExtensions::AuthenticateDeviceAsync(Text id, Text username, bool create,
                                                            const net::TextMap& vars) {
  return NakamaClient()->AuthenticateAsync("Device", Json::Object({{"id", id}}), username, create,
                                           vars);
}

SessionTask KorvexClientExtensions::AuthenticateCustomAsync(Text id, Text username, bool create,
                                                            const net::TextMap& vars) {
  return NakamaClient()->AuthenticateAsync("Custom", Json::Object({{"id", id}}), username, create,
                                           vars);
}

SessionTask KorvexClientExtensions::AuthenticateAppleAsync(Text token, Text username, bool create,
                                                           const net::TextMap& vars) {
  return NakamaClient()->AuthenticateAsync("Apple", Json::Object({{"token", token}}), username,
                                           create, vars);
}

SessionTask KorvexClientExtensions::AuthenticateFacebookAsync(Text token, Text username,
                                                              bool create, bool import,
                                                              const net::TextMap& vars) {
  // `import` travels beside the token in the account's own object, while the other settings are
  // separate arguments.
  return NakamaClient()->AuthenticateAsync(
      "Facebook", Json::Object({{"token", token}, {"import", import}}), username, create, vars);
}

SessionTask KorvexClientExtensions::AuthenticateAsync(std::string apiName, Json arguments) {
  const auto all = SignInArguments(apiName, arguments);
  // "AuthenticateDeviceAsync" first becomes "AuthenticateDevice", and dropping the 12 letters of
  // "Authenticate" leaves "Device", the name that the methods above pass directly. The name must
  // therefore begin with that word; one that is shorter makes `substr` throw.
  const auto method = OperationOf(apiName).substr(std::string_view("Authenticate").size());
  co_return co_await NakamaClient()->AuthenticateAsync(method, all, all["username"].StringOr(""),
                                                       all["create"].AsBool(),
                                                       FromJsonValue<net::TextMap>(all["vars"]));
}

// The variables are captured by value, as the request may be sent long after this method has
// returned. The refreshed session is only handed back; nothing here stores it.
SessionTask KorvexClientExtensions::SessionRefreshAsync(const net::TextMap& vars) {
  return CallApi("SessionRefreshAsync", [vars](net::Client& client, SessionRef session) {
    return client.SessionRefreshAsync(session, vars);
  });
}

// Ends the session that the call is given, with both of its tokens.
Task<> KorvexClientExtensions::SessionLogoutAsync() {
  return CallApi("SessionLogoutAsync", [](net::Client& client, SessionRef session) {
    return client.SessionLogoutAsync(session->AuthToken, session->RefreshToken);
  });
}

// The tokens come from the caller, so this needs no current session and does not wait for one.
Task<> KorvexClientExtensions::SessionLogoutAsync(Text authToken, Text refreshToken) {
  return NakamaClient()->SessionLogoutAsync(authToken, refreshToken);
}

Task<net::ApiAccount> KorvexClientExtensions::GetAccountAsync() {
  return As<net::ApiAccount>(Send("GetAccountAsync", Json::Object()));
}

Task<> KorvexClientExtensions::UpdateAccountAsync(Text username,
                                                  const Optional<std::string>& displayName,
                                                  const Optional<std::string>& avatarUrl,
                                                  const Optional<std::string>& langTag,
                                                  const Optional<std::string>& location,
                                                  const Optional<std::string>& timezone) {
  // All six keys are present, with absent values written by `ToJsonValue`. The answer's JSON is
  // dropped on the way to `Task<>`, so the caller learns only whether the update succeeded.
  return Send("UpdateAccountAsync", Json::Object({{"username", username},
                                                  {"displayName", ToJsonValue(displayName)},
                                                  {"avatarUrl", ToJsonValue(avatarUrl)},
                                                  {"langTag", ToJsonValue(langTag)},
                                                  {"location", ToJsonValue(location)},
                                                  {"timezone", ToJsonValue(timezone)}}));
}

Task<> KorvexClientExtensions::AddFriendsAsync(Texts ids, Texts usernames) {
  return Send("AddFriendsAsync", Players(ids, usernames));
}

Task<> KorvexClientExtensions::BlockFriendsAsync(Texts ids, Texts usernames) {
  return Send("BlockFriendsAsync", Players(ids, usernames));
}

Task<> KorvexClientExtensions::DeleteFriendsAsync(Texts ids, Texts usernames) {
  return Send("DeleteFriendsAsync", Players(ids, usernames));
}

Task<net::ApiNotificationList> KorvexClientExtensions::ListNotificationsAsync(
    int limit, Text cacheableCursor) {
  return As<net::ApiNotificationList>(
      Send("ListNotificationsAsync",
           Json::Object({{"limit", limit}, {"cacheableCursor", cacheableCursor}})));
}

Task<> KorvexClientExtensions::DeleteNotificationsAsync(Texts ids) {
  return Send("DeleteNotificationsAsync", Json::Object({{"ids", ToJsonValue(ids)}}));
}

Task<net::ApiChannelMessageList> KorvexClientExtensions::ListChannelMessagesAsync(Text channelId,
                                                                                  int limit,
                                                                                  bool forward,
                                                                                  Text cursor) {
  const auto arguments = Json::Object(
      {{"channelId", channelId}, {"limit", limit}, {"forward", forward}, {"cursor", cursor}});
  return As<net::ApiChannelMessageList>(Send("ListChannelMessagesAsync", arguments));
}

Task<net::ApiChannelMessageList> KorvexClientExtensions::ListChannelMessagesAsync(
    const net::Channel& channel, int limit, bool forward, Text cursor) {
  // Only the channel's id is used, so the channel need not outlive this call.
  return ListChannelMessagesAsync(channel.Id, limit, forward, cursor);
}

Task<net::ApiMatchList> KorvexClientExtensions::ListMatchesAsync(int min, int max, int limit,
                                                                 bool authoritative, Text label,
                                                                 Text query) {
  const auto arguments = Json::Object({{"min", min},
                                       {"max", max},
                                       {"limit", limit},
                                       {"authoritative", authoritative},
                                       {"label", label},
                                       {"query", query}});
  return As<net::ApiMatchList>(Send("ListMatchesAsync", arguments));
}

// The name and arguments are values, so they last as long as the coroutine. `OperationArguments`
// prepares the arguments before anything is sent.
Task<Json> KorvexClientExtensions::InvokeAsync(std::string apiName, Json arguments) {
  co_return co_await Send(apiName, OperationArguments(apiName, arguments));
}

Task<Json> KorvexClientExtensions::Send(Text apiName, const Json& arguments) {
  // Name and arguments are copied into the lambda, because the call may still be waiting for a
  // session when `Send` has returned. The full name goes to `CallApi`, and the server gets the
  // short one: "AddFriendsAsync" is requested as "AddFriends".
  return CallApi(apiName, [apiName, arguments](net::Client& client, SessionRef session) {
    return client.Request(session, OperationOf(apiName), arguments);
  });
}

}  // namespace tresk::backend
