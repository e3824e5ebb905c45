/*
 * Turns each call to the migration service into one JSON request and its answer into a response, a
 * record or an exception. Sign-ins carry the server key and hand back the answer whatever its
 * status, so the caller can tell an unknown user from other failures. The remaining calls go
 * through CallAs, which sends the session's token and throws on an error.
 */
#include "accounts/migration/gt_api.h"

#include "platform/base/archive.h"
#include "platform/base/encoding.h"
#include "platform/net/network.h"

namespace tresk::accounts {
namespace {

// Applies to each request by itself, so a Facebook sign-in that times out and then tries the
// limited route can take 30 seconds.
constexpr double kTimeoutSeconds = 15;

// The parameters are taken by value because this coroutine outlives the expression that calls it:
// SignIn passes temporaries and returns the task without awaiting it, so references would dangle.
Task<GTResponse> Send(std::string method, std::string authorization, std::string url,
                      std::string body) {
  const HttpRequest request{
      .method = method,
      .url = url,
      .headers = {{"Authorization", authorization}, {"Content-Type", "application/json"}},
      .body = body,
      .timeoutSeconds = kTimeoutSeconds};
  const HttpResponse response = co_await net::SendHttp(request);
  co_return GTResponse{response.body, response.status, response.Error(), !response.IsSuccess()};
}

Task<GTResponse> SignIn(const std::string& serverKey, const std::string& url, const char* field,
                        const std::string& credential) {
  // For the field "deviceId" and the credential "abc" the body is {"deviceId":"abc"}.
  return Send("POST", "Key " + serverKey, url, Json::Object({{field, credential}}).ToString());
}

Task<std::string> CallAs(GTSession session, std::string method, std::string url,
                         std::string body = {}) {
  // TextOrThrow returns a reference into the temporary response, and the text goes into the task's
  // result before that response is destroyed.
  co_return (co_await Send(method, "Bearer " + session.token, url, body)).TextOrThrow();
}

}  // namespace

const std::string& GTResponse::TextOrThrow() const {
  if (HasErrors) throw Error(ErrorMessage);
  return Text;
}

void GTSession::Fields(Archive& field) { field("token", token); }

Task<GTResponse> GTApi::AuthenticateDevice(Text serverKey, Text endPoint,
                                           const AuthMethod& authMethod) {
  return SignIn(serverKey, endPoint + "/api/v1/auth/device", "deviceId", authMethod.socialId);
}

Task<GTResponse> GTApi::AuthenticateFacebook(Text serverKey, Text endPoint, Text token) {
  return SignIn(serverKey, endPoint + "/api/v1/auth/facebook", "token", token);
}

Task<GTResponse> GTApi::AuthenticateFacebookLimited(Text serverKey, Text endPoint, Text token) {
  return SignIn(serverKey, endPoint + "/api/v1/auth/facebook-limited", "token", token);
}

Task<GTResponse> GTApi::AuthenticateApple(Text serverKey, Text endPoint, Text token) {
  return SignIn(serverKey, endPoint + "/api/v1/auth/apple", "token", token);
}

Task<GSUser> GTApi::GetUser(GTSession session, std::string endPoint) {
  const std::string json = co_await CallAs(session, "GET", endPoint + "/api/v1/migration/status");
  co_return FromJson<GSUser>(json, JsonMode::Fields);
}

Task<std::string> GTApi::DownloadMigrationUnit(GTSession session, std::string endPoint,
                                               std::string unitName) {
  // The name comes from outside, and must not lead the bearer token to another route.
  if (unitName == "." || unitName == "..") throw ArgumentError("Not a unit's name", "unitName");
  // Escaping keeps a slash in the name within one path segment. Dots are legal in a URL and pass
  // through unchanged, which is why the two names above are refused separately.
  co_return co_await CallAs(session, "GET",
                            endPoint + "/api/v1/migration/units/" + UrlEscape(unitName));
}

Task<> GTApi::SetMigrated(GTSession session, std::string endPoint) {
  co_await CallAs(session, "PUT", endPoint + "/api/v1/migration/complete", "{}");
}

}  // namespace tresk::accounts
