#pragma once

#include <string>

#include "platform/base/cancellation.h"
#include "platform/base/http_message.h"
#include "platform/base/json.h"
#include "platform/base/task.h"
#include "platform/net/api_errors.h"
#include "platform/net/api_records.h"
#include "platform/net/session.h"

namespace tresk::net {

class Socket;

/// How a call that got no answer, or met a server's fault, is made again. The wait doubles each
/// time.
struct RetryConfiguration {
  int baseDelayMs = 500;
  int maxRetries = 0;
};

struct CallOptions {
  RetryConfiguration retry;
  CancellationToken cancellation;
};

/// The game server's HTTP side. A call fails with ApiResponseException when the server refuses it,
/// and with ConnectionError when no answer comes. It ends only after this client's socket, if that
/// is up, has delivered the pushes that the call caused.
class Client : public RefCounted {
 public:
  struct Options {
    std::string scheme = "http";
    std::string host = "127.0.0.1";
    int port = 7350;
    std::string serverKey;
    /// A call given an expired session makes do with a refreshed one.
    bool autoRefreshSession = true;
  };

  explicit Client(Options options);

  Url Address(std::string target) const;
  Ref<Socket> CreateSocket();

  /// Signs in by a method such as "Device"; without `create`, an unknown credential is refused with
  /// status 404. The credential is {"id": ...} for a device or a custom id, {"token": ...} for a
  /// social network.
  Task<Ref<Session>> AuthenticateAsync(std::string method, Json credential, std::string username,
                                       bool create, TextMap vars);
  Task<Ref<Session>> SessionRefreshAsync(Ref<Session> session, TextMap vars = {});
  Task<> SessionLogoutAsync(std::string authToken, std::string refreshToken);

  Task<ApiRpc> RpcAsync(Ref<Session> session, std::string id, std::string payload = {},
                        CallOptions options = {});
  /// A call by id that shows a key in place of a session.
  Task<ApiRpc> RpcWithKeyAsync(std::string httpKey, std::string id, std::string payload = {},
                               CallOptions options = {});
  /// Any other operation of the server, such as "ListNotifications".
  Task<Json> Request(Ref<Session> session, std::string operation, Json arguments = Json::Object());

  Task<ApiAccount> GetAccountAsync(Ref<Session> session);
  Task<> LinkDeviceAsync(Ref<Session> session, const std::string& id);
  Task<> LinkCustomAsync(Ref<Session> session, const std::string& id);
  Task<> LinkFacebookAsync(Ref<Session> session, const std::string& token, bool import = true);
  Task<> LinkAppleAsync(Ref<Session> session, const std::string& token);
  Task<> UnlinkDeviceAsync(Ref<Session> session, const std::string& id);
  Task<> UnlinkCustomAsync(Ref<Session> session, const std::string& id);
  Task<> UnlinkFacebookAsync(Ref<Session> session, const std::string& token);
  Task<> UnlinkAppleAsync(Ref<Session> session, const std::string& token);

  /// The seconds that one request may take, also over the socket.
  int Timeout = 15;

 private:
  struct Post {
    std::string name;
    std::string path;
    std::string authorization;
    std::string body;
  };

  Task<std::string> Authorize(Ref<Session> session);
  Task<Ref<Session>> RequestSession(std::string name, std::string path, Json body);
  Task<std::string> Send(Post post, CallOptions options = {});
  Task<std::string> SendOnce(Post post);

  Options options_;
  Handle<Socket> socket_;
};

}  // namespace tresk::net
