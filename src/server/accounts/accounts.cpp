/*
 * Stores who the players are, one row per account, and serves the calls by which players read and
 * change their own. Changes go through SaveAccount, which checks lengths and the user name before
 * it writes; sign-up uses it too. The ids shown beside an account come from the credentials, which
 * are kept apart. Installing accounts also installs sessions, credentials and the last access.
 */
#include "server/accounts/accounts.h"

#include "platform/base/text.h"
#include "server/accounts/credentials.h"
#include "server/accounts/last_access.h"
#include "server/accounts/sessions.h"
#include "server/core/server_builder.h"

namespace tresk::server {
namespace {

constexpr int kMaxNameLength = 128;
constexpr int kMaxTextLength = 512;

// Lengths count UTF-16 units, not bytes or visible characters: an emoji outside the basic plane
// counts as two, so 64 of them just fit into a name of 128.
void Validate(const Account& account) {
  const auto require = [](std::string_view what, const std::string& text, int limit) {
    if (Utf16Length(text) > limit) throw BadRequest(std::string(what) + " is too long");
  };
  require("username", account.username, kMaxNameLength);
  require("displayName", account.displayName, kMaxNameLength);
  require("avatarUrl", account.avatarUrl, kMaxTextLength);
  require("langTag", account.langTag, kMaxNameLength);
  require("location", account.location, kMaxNameLength);
  require("timezone", account.timezone, kMaxNameLength);
}

Json GetOwnAccount(Call& call) {
  auto user = ToJsonValue(GetAccount(call, call.UserId()));
  // Methods that allow a single link give one id, or the default value if nothing is linked.
  // Devices may be several, so they go out as a list.
  user.Set("facebookId", LinkedIds(call, kFacebook).FirstOrDefault());
  user.Set("appleId", LinkedIds(call, kApple).FirstOrDefault());
  return Json::Object({{"user", user},
                       {"customId", LinkedIds(call, kCustom).FirstOrDefault()},
                       {"devices", ToJsonValue(LinkedIds(call, kDevice))}});
}

/// Changes the fields that the request has, and no others.
void UpdateAccount(Call& call, const Json& request) {
  // Starts from the stored account, because SaveAccount writes all the fields and would otherwise
  // overwrite those that the request leaves out.
  auto account = GetAccount(call, call.UserId());
  // A missing or null key leaves the field alone, while an empty string clears it.
  const auto take = [&](std::string_view key, std::string& field) {
    if (!request[key].IsNull()) field = request[key].AsString();
  };
  // The user name is the exception: an empty one is ignored, since it cannot be cleared.
  if (!request["username"].StringOr("").empty()) take("username", account.username);
  take("displayName", account.displayName);
  take("avatarUrl", account.avatarUrl);
  take("langTag", account.langTag);
  take("location", account.location);
  take("timezone", account.timezone);
  SaveAccount(call, account);
}

}  // namespace

// UpdateAccount reads its request by these same names, except for id and createTime, which a
// player cannot change.
void Account::Fields(Archive& field) {
  field("id", id);
  field("username", username);
  field("displayName", displayName);
  field("avatarUrl", avatarUrl);
  field("langTag", langTag);
  field("location", location);
  field("timezone", timezone);
  field("createTime", createTime);
}

bool AccountExists(Call& call, std::string_view userId) {
  return call.Db().QueryRow("SELECT 1 FROM accounts WHERE id = ?", userId).HasValue();
}

Optional<Account> FindAccount(Call& call, std::string_view userId) {
  const auto found = call.Db().QueryRow(
      "SELECT id, username, display_name, avatar_url, lang_tag, location, timezone, created_at "
      "FROM accounts WHERE id = ?",
      userId);
  if (!found) return {};
  // The indexes follow the order of the columns in the SELECT, so the two must change together.
  const auto& row = *found;
  return Account{.id = row[0].Text(),
                 .username = row[1].Text(),
                 .displayName = row[2].Text(),
                 .avatarUrl = row[3].Text(),
                 .langTag = row[4].Text(),
                 .location = row[5].Text(),
                 .timezone = row[6].Text(),
                 .createTime = DateTime::FromUnixSeconds(row[7].Int())};
}

Account GetAccount(Call& call, std::string_view userId) {
  auto account = FindAccount(call, userId);
  if (!account) throw NotFound("User account not found");
  return *account;
}

void SaveAccount(Call& call, const Account& account) {
  Validate(account);
  // The account's own row is left out, so that saving with an unchanged name is no conflict.
  // Asking first gives the caller a Conflict instead of a failure of the UNIQUE constraint.
  if (call.Db().QueryRow("SELECT 1 FROM accounts WHERE username = ? AND id <> ?", account.username,
                         account.id)) {
    throw Conflict("Username is already in use");
  }
  // Inserts a new id and updates a known one. The creation time is missing from the update, so it
  // keeps its first value whatever the caller passes. The eight values follow the column order of
  // the table.
  call.Db().Execute(
      "INSERT INTO accounts VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) ON CONFLICT(id) DO UPDATE SET "
      "username = ?2, display_name = ?3, avatar_url = ?4, lang_tag = ?5, location = ?6, "
      "timezone = ?7",
      account.id, account.username, account.displayName, account.avatarUrl, account.langTag,
      account.location, account.timezone, account.createTime.ToUnixSeconds());
}

void InstallAccounts(ServerBuilder& server) {
  server.Schema("accounts", {R"(
    CREATE TABLE accounts(
      id TEXT PRIMARY KEY,
      username TEXT NOT NULL UNIQUE,
      display_name TEXT NOT NULL,
      avatar_url TEXT NOT NULL,
      lang_tag TEXT NOT NULL,
      location TEXT NOT NULL,
      timezone TEXT NOT NULL,
      created_at INTEGER NOT NULL))"});
  server.Api("GetAccount", GetOwnAccount);
  server.Api("UpdateAccount", UpdateAccount);
  InstallSessions(server);
  InstallCredentials(server);
  InstallLastAccess(server);
}

}  // namespace tresk::server
