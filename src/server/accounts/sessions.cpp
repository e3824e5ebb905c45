/*
 * Issues signed tokens that carry an account's id, its username and the session's vars, and turns
 * a token shown later back into the account. IssueSession builds the claims, MakeToken adds the
 * expiry and Sign appends the signature. Verify goes the other way, for Identify on access tokens
 * and for Refresh on refresh tokens. Both directions need the key that LoadSigningKey puts into
 * the shared SigningKey at server start, so it has to run before a token is made or checked.
 */
#include "server/accounts/sessions.h"

#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "server/accounts/accounts.h"
#include "server/core/server_builder.h"

namespace tresk::server {
namespace {

constexpr std::string_view kAccess = "Auth";
constexpr std::string_view kRefresh = "Refresh";
constexpr size_t kSigningKeyBytes = 32;
constexpr size_t kMaxVarsBytes = 2048;
// Clients renew a token five minutes before it ends; a shorter one would be renewed at every call.
constexpr int kMinTokenSeconds = 600;

struct SessionSettings {
  void Fields(Archive& field) {
    field("serverKey", serverKey);
    field("accessTokenSeconds", accessTokenSeconds);
    field("refreshTokenSeconds", refreshTokenSeconds);
  }

  void Validate() const {
    if (serverKey.empty()) throw FormatError("serverKey is missing");
    if (accessTokenSeconds < kMinTokenSeconds) throw FormatError("accessTokenSeconds is below 600");
    if (refreshTokenSeconds < accessTokenSeconds) {
      throw FormatError("refreshTokenSeconds is below accessTokenSeconds");
    }
  }

  std::string serverKey;
  int accessTokenSeconds = 0;
  int refreshTokenSeconds = 0;
};

struct SigningKey {
  std::string bytes;
};

// An empty answer means that no key is stored yet: 32 random bytes are drawn and kept as 64 hex
// digits. Later starts read the same row; with another key there, the tokens already handed out
// would be refused.
void LoadSigningKey(Call& call) {
  auto key = call.Db().QueryValue("SELECT hex FROM signing_key").Text();
  if (key.empty()) {
    key = ToHex(SecureRandomBytes(kSigningKeyBytes));
    call.Db().Execute("INSERT INTO signing_key VALUES(?)", key);
  }
  call.Use<SigningKey>().bytes = FromHex(key);
}

std::string Sign(Call& call, std::string_view kind, const std::string& claims) {
  return claims + "." + Signature(call, kind, claims);
}

std::string MakeToken(Call& call, std::string_view kind, Json claims, int seconds) {
  claims.Set("expires", call.Now().ToUnixSeconds() + seconds);
  return Sign(call, kind, ToBase64Url(claims.ToString()));
}

struct TokenHolder {
  Account account;
  Json vars;
};

TokenHolder Verify(Call& call, std::string_view kind, std::string_view token) {
  const auto refuse = [&](const char* why) { return Unauthorized(std::string(kind) + why); };
  if (token.empty()) throw refuse(" token required");
  // Without a full stop the whole token counts as the claims. The rebuilt token has a full stop,
  // so the comparison below then fails.
  const std::string encoded(token.substr(0, token.find('.')));
  // The signature is checked before the claims are decoded, so the parser below sees only text
  // that was signed here for this kind.
  if (!SecretsEqual(token, Sign(call, kind, encoded))) throw refuse(" token invalid");
  const auto claims = Json::Parse(FromBase64Url(encoded));
  // The end is exclusive: a token that expires at second 1000 is refused at second 1000.
  if (call.Now().ToUnixSeconds() >= claims["expires"].AsInt64()) throw refuse(" token expired");
  // The account is read at each check, so deleting it ends its tokens before they expire.
  const auto account = FindAccount(call, claims["userId"].AsString());
  if (!account) throw refuse(" token belongs to a deleted account");
  return {*account, claims["vars"]};
}

Identity Identify(Call& call, std::string_view token) {
  const auto account = Verify(call, kAccess, token).account;
  return {account.id, account.username};
}

HttpResponse Refresh(Call& call, const RestRequest& request) {
  RequireServerKey(call, request);
  const auto body = Json::Parse(request.body);
  const auto holder = Verify(call, kRefresh, body["refreshToken"].StringOr(""));
  // New vars replace the old ones as a whole; when none are given, those of the refresh token
  // carry on.
  const auto& vars = body["vars"].Count() > 0 ? body["vars"] : holder.vars;
  return JsonResponse(IssueSession(call, holder.account, vars));
}

}  // namespace

Json IssueSession(Call& call, const Account& account, const Json& vars) {
  // Passing through a map of texts leaves a flat object of strings in the claims. The limit counts
  // its JSON form, names and punctuation included.
  const auto texts = ToJsonValue(FromJsonValue<OrderedMap<std::string, std::string>>(vars));
  if (texts.ToString().size() > kMaxVarsBytes) throw BadRequest("vars are too long");
  const auto& settings = call.Config<SessionSettings>();
  const auto claims =
      Json::Object({{"userId", account.id}, {"username", account.username}, {"vars", texts}});
  return Json::Object(
      {{"token", MakeToken(call, kAccess, claims, settings.accessTokenSeconds)},
       {"refreshToken", MakeToken(call, kRefresh, claims, settings.refreshTokenSeconds)}});
}

void RequireServerKey(Call& call, const RestRequest& request) {
  if (!SecretsEqual(request.Credentials("Key"), call.Config<SessionSettings>().serverKey)) {
    throw Unauthorized("Server key invalid");
  }
}

std::string Signature(Call& call, std::string_view kind, const std::string& text) {
  return ToBase64Url(HmacSha256(call.Use<SigningKey>().bytes, std::string(kind) + text));
}

void InstallSessions(ServerBuilder& server) {
  server.Config<SessionSettings>("sessions");
  server.Schema("sessions", {"CREATE TABLE signing_key(hex TEXT NOT NULL)"});
  server.OnStart(LoadSigningKey);
  server.IdentifyBy(Identify);
  server.Route("POST", "/v1/session/refresh", Refresh);
}

}  // namespace tresk::server
