#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/date_time.h"
#include "platform/base/optional.h"

namespace tresk {
class Archive;
}

namespace tresk::server {

class Call;
class ServerBuilder;

/// Who a player is. What the player owns and has done is kept by the other features.
struct Account {
  void Fields(Archive& field);

  std::string id;
  /// Unique, and made up by the server unless the player gives one.
  std::string username;
  std::string displayName;
  std::string avatarUrl;
  std::string langTag;
  std::string location;
  std::string timezone;
  DateTime createTime;
};

/// `server.Use<AccountHooks>().created.push_back(GiveStartingCoins)`
struct AccountHooks {
  /// Run inside the sign-in that creates an account, with the new player as the caller.
  std::vector<std::function<void(Call&)>> created;
  /// Run just before an account is deleted, with that player's id; the caller may be no one.
  std::vector<std::function<void(Call&, const std::string&)>> deleting;
};

Optional<Account> FindAccount(Call& call, std::string_view userId);
bool AccountExists(Call& call, std::string_view userId);
/// Throws NotFound.
Account GetAccount(Call& call, std::string_view userId);
/// Adds or changes an account. Throws Conflict if another player has the user name, and BadRequest
/// for a text that is too long.
void SaveAccount(Call& call, const Account& account);

/// Accounts, the ways to sign in to them, and their sessions.
void InstallAccounts(ServerBuilder& server);

}  // namespace tresk::server
