/*
 * Ties credentials, each a method and an id, to accounts. A request is first turned into an id,
 * then the owner of that id is looked up, and the answer decides what happens: sign-in opens a
 * session or creates an account, linking adds the credential or refuses it, and unlinking removes
 * it. The primary key lets a credential lead to one account at most. Each method gets the same
 * three entry points, which differ by its flags alone.
 */
#include "server/accounts/credentials.h"

#include <algorithm>

#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "server/accounts/accounts.h"
#include "server/accounts/sessions.h"
#include "server/core/config_store.h"
#include "server/core/server_builder.h"
#include "server/players/player.h"

namespace tresk::server {
namespace {

constexpr size_t kMaxIdLength = 128;
constexpr size_t kSocialIdLength = 16;
constexpr size_t kMadeUpNameLength = 12;
/// Marks the account whose first social link has been paid.
constexpr std::string_view kLinkReward = "SocialLinkReward";
constexpr int64_t kLinkTokens = 20, kMostLinkTokens = 1000;

/// The id that a request's credential stands for.
std::string IdIn(Call& call, const SignInMethod& method, const Json& request) {
  if (method.isSocial) return SocialId(call, request["token"].StringOr(""));
  const auto id = request["id"].StringOr("");
  // The limit counts bytes, so an id of 65 two-byte letters is too long.
  if (IsBlank(id) || id.size() > kMaxIdLength) throw BadRequest("The id must have 1 to 128 bytes");
  return id;
}

// Gives an empty string when nobody has the credential; the callers rely on that to tell a free
// one from a taken one.
std::string OwnerOf(Call& call, const SignInMethod& method, const std::string& id) {
  return call.Db()
      .QueryValue("SELECT user_id FROM credentials WHERE method = ? AND id = ?", method.name, id)
      .Text();
}

void AddCredential(Call& call, const SignInMethod& method, const std::string& id) {
  call.Db().Execute("INSERT INTO credentials VALUES(?, ?, ?)", method.name, id, call.UserId());
}

Json SignUp(Call& call, const SignInMethod& method, const std::string& id, const Json& request) {
  // Counted here and not in SignIn, so returning players do not use up the limit on new accounts.
  call.Limit("accounts");
  Account account{
      .id = call.NewId(), .username = request["username"].StringOr(""), .createTime = call.Now()};
  if (account.username.empty()) {
    // An id that begins 0f8c2d14-7b3a gives the name 0f8c2d147b3a.
    account.username = Replace(account.id, "-", "").substr(0, kMadeUpNameLength);
  }
  // The account must exist before the credential, whose row refers to it.
  SaveAccount(call, account);
  auto session = IssueSession(call, account, request["vars"]);
  // Makes the new player the caller. AddCredential and the hooks take the player from the call, so
  // both must come after this.
  call.Authenticate(session["token"].AsString());
  AddCredential(call, method, id);
  for (const auto& hook : call.Use<AccountHooks>().created) hook(call);
  return session.Set("created", true);
}

Json SignIn(Call& call, const SignInMethod& method, const Json& request) {
  const auto id = IdIn(call, method, request);
  const auto owner = OwnerOf(call, method, id);
  // A known credential signs in even if the request asks to create an account; its username is
  // then ignored.
  if (!owner.empty()) return IssueSession(call, GetAccount(call, owner), request["vars"]);
  if (!request["create"].BoolOr(false)) throw NotFound("User account not found");
  return SignUp(call, method, id, request);
}

/// The sign-in invitation promises the tokens of the "loginSocial" configuration for linking a
/// network: the first link of each account pays them.
void PayFirstSocialLink(Call& call) {
  Player player(call);
  // The mark stays with the player when a network is unlinked, so linking again or linking the
  // second network pays nothing.
  if (player.Reward(kLinkReward) > 0) return;
  player.AddReward(kLinkReward);
  const ConfigObject* config = call.Configs().Find("loginSocial");
  // Without the configuration or its number the reward is 20. A configured 5000 is cut to 1000,
  // and a negative number gives 0.
  const int64_t tokens = config ? config->content["tokens"].Int64Or(kLinkTokens) : kLinkTokens;
  player.Add("tokens", std::clamp<int64_t>(tokens, 0, kMostLinkTokens));
}

void Link(Call& call, const SignInMethod& method, const Json& request) {
  const auto id = IdIn(call, method, request);
  const auto owner = OwnerOf(call, method, id);
  // Linking one's own credential again changes nothing. Returning here also keeps it from being
  // deleted and added anew below.
  if (owner == call.UserId()) return;
  if (!owner.empty()) throw Conflict(Format("{0} ID is already in use", method.name));
  // A new link replaces the old one for the methods that allow just one, while devices add up.
  if (!method.allowsSeveral) {
    call.Db().Execute("DELETE FROM credentials WHERE user_id = ? AND method = ?", call.UserId(),
                      method.name);
  }
  AddCredential(call, method, id);
  if (method.isSocial) PayFirstSocialLink(call);
}

void Unlink(Call& call, const SignInMethod& method, const Json& request) {
  const auto id = IdIn(call, method, request);
  // Also refuses an id that nobody has linked, as the empty owner differs from the caller.
  if (OwnerOf(call, method, id) != call.UserId()) {
    throw Forbidden(Format("{0} ID is not linked to this account", method.name));
  }
  call.Db().Execute("DELETE FROM credentials WHERE method = ? AND id = ?", method.name, id);
  // Asked after the delete, so the query sees what is left, by whichever method.
  if (!call.Db().QueryRow("SELECT 1 FROM credentials WHERE user_id = ?", call.UserId())) {
    throw Forbidden("Cannot unlink the last way to sign in");
  }
}

void InstallMethod(ServerBuilder& server, SignInMethod method) {
  // The handlers outlive this function, so they capture the method by value. Signing in has no
  // player yet and asks for the server key; the other two act for the caller.
  server.Route("POST", Format("/v1/session/{0}", method.name),
               [method](Call& call, const RestRequest& request) {
                 RequireServerKey(call, request);
                 return JsonResponse(SignIn(call, method, Json::Parse(request.body)));
               });
  server.Api(Format("Link{0}", method.name),
             [method](Call& call, const Json& request) { Link(call, method, request); });
  server.Api(Format("Unlink{0}", method.name),
             [method](Call& call, const Json& request) { Unlink(call, method, request); });
}

}  // namespace

std::string SocialId(Call& call, const std::string& token) {
  const auto parts = Split(token, ':');
  // Both "abc" and "abc:1700000000" have the right form; ":5" lacks the secret and "abc:1:2" has a
  // part too many.
  if (token.empty() || parts[0].empty() || parts.Count() > 2) throw BadRequest("Token invalid");
  // An expiry that is no number counts as 0 and so as expired. A token is already refused in the
  // very second of its expiry.
  if (parts.Count() == 2 && TryParseInt64(parts[1]).ValueOr(0) <= call.Now().ToUnixSeconds()) {
    throw Unauthorized("Token expired");
  }
  return ToHex(Sha256(parts[0])).substr(0, kSocialIdLength);
}

List<std::string> LinkedIds(Call& call, const SignInMethod& method) {
  // Ordering by rowid gives the ids in the order in which they were linked.
  return call.Db()
      .Query("SELECT id FROM credentials WHERE user_id = ? AND method = ? ORDER BY rowid",
             call.UserId(), method.name)
      .Select([](const Row& row) { return row[0].Text(); });
}

void InstallCredentials(ServerBuilder& server) {
  // The key serves the lookup of an owner by method and id, the index the lookup of a player's
  // credentials.
  server.Schema("credentials", {R"(
    CREATE TABLE credentials(
      method TEXT NOT NULL,
      id TEXT NOT NULL,
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      PRIMARY KEY(method, id));
    CREATE INDEX credentials_by_user ON credentials(user_id))"});
  for (const auto& method : {kDevice, kCustom, kFacebook, kApple}) InstallMethod(server, method);
}

}  // namespace tresk::server
