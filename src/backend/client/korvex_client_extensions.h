#pragma once

#include <string>
#include <type_traits>

#include "backend/records/server_call.h"
#include "platform/base/task.h"
#include "platform/net/client.h"
#include "platform/net/realtime_records.h"

namespace tresk::backend {

/// What can be sent as a request: a record or a Json, but not text.
template <class T>
concept RequestRecord = std::is_class_v<T> && !std::is_convertible_v<T, std::string_view> &&
                        !std::is_same_v<T, net::CallOptions>;

/// How a typed call meets the server, over either way of reaching it: its request is written in
/// `JsonMode::Fields`, as the server reads requests, and its answer is read in `JsonMode::Graph`,
/// as every answer of the server is written, so that the answer's maps arrive.
template <RequestRecord TRequest>
std::string TypedRequestJson(const TRequest& request) {
  return ToJson(request, JsonMode::Fields);
}
template <class TResponse>
TResponse ReadTypedAnswer(const net::ApiRpc& answer) {
  return FromJson<TResponse>(answer.Payload, JsonMode::Graph);
}

/// The session's refresh token has run out: only a new sign-in gives a session again. A state that
/// a long absence causes, not a fault.
class SessionRefreshExpiredError : public InvalidOperationError {
 public:
  SessionRefreshExpiredError() : InvalidOperationError("Session refresh expired") {}
};

/// The server's operations, as both generations of the client offer them. All but the sign-ins wait
/// for a valid session, are logged by name, and log their failure before passing it on.
class KorvexClientExtensions {
 public:
  static constexpr std::string_view Tag = "[KORVEX CLIENT]";
  /// Logs, as warnings, a failure that is an answer for the caller to read: a sign-in that has to
  /// be made again, or the server's refusal (4xx). False for any other, which is a fault.
  static bool LogAnswer(std::string_view tag, std::string_view apiName, const ErrorPtr& error);

  using Text = const std::string&;
  using Texts = const List<std::string>&;
  using SessionTask = Task<Ref<net::Session>>;

  virtual ~KorvexClientExtensions() = default;

  virtual Ref<net::Client> NakamaClient() const = 0;
  /// Waits for the first sign-in, and refreshes a session that is about to expire.
  virtual SessionTask GetSession() = 0;

  /// Runs `func(net::Client&, Ref<net::Session>)`, which returns a task, as one logged call.
  template <class F>
  auto CallApi(std::string apiName, F func)
      -> std::invoke_result_t<F&, net::Client&, Ref<net::Session>> {
    try {
      auto session = co_await BeginCall(apiName);
      try {
        co_return co_await func(*NakamaClient(), session);
      } catch (const net::ApiResponseException& error) {
        if (!IsExpiredRefusal(error)) throw;
      }
      // The server's clock may run ahead of ours: it is tried once more with a renewed session.
      session = co_await RenewRefusedSession(session);
      co_return co_await func(*NakamaClient(), session);
    } catch (...) {
      LogFailure(apiName, ErrorPtr::Current());
      throw;
    }
  }

  /// Gives a session in place of one that the server refused as expired although it looked valid
  /// here. Calls refused together share one renewal.
  virtual SessionTask RenewRefusedSession(Ref<net::Session> refused) = 0;
  static bool IsExpiredRefusal(const net::ApiResponseException& error);

  // Calls by id, their records written and read as `TypedRequestJson` and `ReadTypedAnswer` say.

  Task<net::ApiRpc> RpcAsync(Text id, const net::CallOptions& options = {});
  Task<net::ApiRpc> RpcAsync(Text id, Text payload, const net::CallOptions& options = {});

  /// `RpcAsync<Response>("Id")` sends an empty object.
  template <class TResponse>
  Task<TResponse> RpcAsync(Text id, Text payloadJson = "{}", const net::CallOptions& options = {}) {
    return SendTyped(id, payloadJson, options).Then(&ReadTypedAnswer<TResponse>);
  }

  /// `RpcAsync<Response>("Id", request)`; without a response type, the answer is dropped.
  template <class TResponse = void, RequestRecord TRequest>
  Task<TResponse> RpcAsync(Text id, const TRequest& request, const net::CallOptions& options = {}) {
    const auto json = TypedRequestJson(request);
    if constexpr (std::is_void_v<TResponse>) {
      return SendTyped(id, json, options);
    } else {
      return AnnouncedRpc<TResponse>(id, json, options);
    }
  }

  // Signing in gives a session, and leaves it to the caller to make it the current one.

  SessionTask AuthenticateDeviceAsync(Text id, Text username = {}, bool create = true,
                                      const net::TextMap& vars = {});
  SessionTask AuthenticateCustomAsync(Text id, Text username = {}, bool create = true,
                                      const net::TextMap& vars = {});
  SessionTask AuthenticateAppleAsync(Text token, Text username = {}, bool create = true,
                                     const net::TextMap& vars = {});
  SessionTask AuthenticateFacebookAsync(Text token, Text username = {}, bool create = true,
                                        bool import = true, const net::TextMap& vars = {});
  SessionTask SessionRefreshAsync(const net::TextMap& vars = {});
  Task<> SessionLogoutAsync();
  Task<> SessionLogoutAsync(Text authToken, Text refreshToken);

  Task<net::ApiAccount> GetAccountAsync();
  /// What is absent stays as it is.
  Task<> UpdateAccountAsync(Text username, const Optional<std::string>& displayName = {},
                            const Optional<std::string>& avatarUrl = {},
                            const Optional<std::string>& langTag = {},
                            const Optional<std::string>& location = {},
                            const Optional<std::string>& timezone = {});

  Task<> AddFriendsAsync(Texts ids, Texts usernames = {});
  Task<> BlockFriendsAsync(Texts ids, Texts usernames = {});
  Task<> DeleteFriendsAsync(Texts ids, Texts usernames = {});

  Task<net::ApiNotificationList> ListNotificationsAsync(int limit = 1, Text cacheableCursor = {});
  Task<> DeleteNotificationsAsync(Texts ids);

  Task<net::ApiChannelMessageList> ListChannelMessagesAsync(Text channelId, int limit = 1,
                                                            bool forward = true, Text cursor = {});
  Task<net::ApiChannelMessageList> ListChannelMessagesAsync(const net::Channel& channel,
                                                            int limit = 1, bool forward = true,
                                                            Text cursor = {});
  Task<net::ApiMatchList> ListMatchesAsync(int min, int max, int limit, bool authoritative,
                                           Text label, Text query);

  // The operations that the game has no use for, by name, with the arguments and defaults that
  // operation_table.cpp lists: `InvokeAsync("JoinGroupAsync", Json::Object({{"groupId", id}}))`.
  // An unknown name or argument fails the task with ArgumentError.

  Task<Json> InvokeAsync(std::string apiName, Json arguments = Json::Object());
  /// The same for the further ways to sign in, such as "AuthenticateEmailAsync".
  SessionTask AuthenticateAsync(std::string apiName, Json arguments);

 protected:
  /// Around each call that has both a request and a response record.
  virtual void BeforeTypedRpc(Text /*id*/) {}
  virtual void AfterTypedRpc(Text /*id*/) {}

 private:
  template <class TResponse>
  Task<TResponse> AnnouncedRpc(std::string id, std::string json, net::CallOptions options) {
    BeforeTypedRpc(id);
    auto response = ReadTypedAnswer<TResponse>(co_await SendTyped(id, json, options));
    AfterTypedRpc(id);
    co_return response;
  }

  SessionTask BeginCall(std::string apiName);
  static void LogFailure(Text apiName, const ErrorPtr& error);
  Task<net::ApiRpc> SendText(std::string id, Optional<std::string> payload,
                             net::CallOptions options);
  Task<net::ApiRpc> SendTyped(std::string id, std::string json, net::CallOptions options);
  Task<Json> Send(Text apiName, const Json& arguments);
};

/// Reads the value of a storage object as a record.
template <class T>
T Parse(const net::ApiStorageObject& object) {
  return FromJson<T>(object.Value, JsonMode::Fields);
}

}  // namespace tresk::backend
