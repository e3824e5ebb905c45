#pragma once

#include <string>

#include "platform/base/json.h"
#include "platform/base/list.h"
#include "platform/base/ordered_map.h"

namespace tresk {
class Archive;
}

namespace tresk::server {

class Call;
class ServerBuilder;

struct LegacyAuthentication {
  void Fields(Archive& field);
  bool operator==(const LegacyAuthentication&) const = default;

  /// The name of a `SignInMethod`.
  std::string authType;
  std::string socialId;
};

struct LegacyPlayer {
  void Fields(Archive& field);

  std::string id;
  std::string displayName;
  int level = 1;
  List<LegacyAuthentication> authentications;
  /// By name; one that is left out is empty.
  OrderedMap<std::string, Json> units;
  /// What the account held, by currency: "coins", "tokens".
  OrderedMap<std::string, int64_t> balances;
};

/// The configuration "legacyBackend". The game ships with no players in it.
struct LegacyBackend {
  void Fields(Archive& field);
  bool HasUnit(const std::string& name) const;

  std::string apiKey;
  /// The units of an account and the limits of their transfer, as the client reads them.
  Json transfer;
  List<LegacyPlayer> players;
};

/// Whether the previous backend has been told that this account has moved.
bool HasLeft(Call& call, const LegacyPlayer& player);
/// The player whose sign-ins the previous backend has signed. Throws Forbidden for a forgery.
LegacyPlayer SignedPlayer(Call& call, const Json& signedAuthentications);

/// The routes under "/legacy".
void InstallLegacyBackend(ServerBuilder& server);

}  // namespace tresk::server
