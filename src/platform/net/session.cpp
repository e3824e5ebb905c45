/*
 * Builds a Session from two token texts by decoding the claims inside them, without asking the
 * server.
 */
#include "platform/net/session.h"

#include "platform/base/archive.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"

namespace tresk::net {
namespace {

// The claims are the part before the first dot, as base64url JSON: of "abc.def", "abc" is decoded.
// Without a dot, find gives npos and substr takes the whole text.
Json ClaimsOf(std::string_view token) {
  return Json::Parse(FromBase64Url(token.substr(0, token.find('.'))));
}

DateTime ExpiryOf(const Json& claims) {
  return DateTime::FromUnixSeconds(claims["expires"].AsInt64());
}

}  // namespace

Ref<Session> Session::Restore(std::string authToken, std::string refreshToken) {
  const auto claims = ClaimsOf(authToken);
  auto session = MakeRef<Session>();
  session->UserId = claims["userId"].AsString();
  session->Username = claims["username"].StringOr("");
  session->Vars = FromJsonValue<TextMap>(claims["vars"]);
  session->ExpireTime = ExpiryOf(claims);
  // The refresh token gives nothing but its expiry, which must be read before the moves below
  // empty the strings.
  session->RefreshExpireTime = ExpiryOf(ClaimsOf(refreshToken));
  session->AuthToken = std::move(authToken);
  session->RefreshToken = std::move(refreshToken);
  return session;
}

std::string Session::ToString() const {
  return Format("Session(UserId={0}, Username={1}, ExpireTime={2:O})", UserId, Username,
                ExpireTime);
}

}  // namespace tresk::net
