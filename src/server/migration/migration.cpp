/*
 * Receives an old account in a fixed order: claim, upload, mark, reward. `getMigrationStatus`
 * stores the claimed account in `migration_sources`, each upload adds a row to `migration_units`,
 * and `setMigrated` writes `migrated_players` once the units are complete. The old balances are
 * credited at that mark, from the configuration and not from anything the client sent. The reward
 * and the open-app flag then read the claim and the mark together, since either can exist without
 * the other.
 */
#include "server/migration/migration.h"

#include "server/accounts/credentials.h"
#include "server/core/server_builder.h"
#include "server/migration/legacy_backend.h"
#include "server/migration/migration_key.h"
#include "server/open_app/open_app.h"
#include "server/players/player.h"
#include "server/rewards/rewards.h"

namespace tresk::server {
namespace {

constexpr int64_t kRewardCoins = 300;
constexpr int64_t kRewardTokens = 20;

/// The old account that moves to the caller, once the caller has shown a claim to it.
Optional<LegacyPlayer> SourceOf(Call& call) {
  // This is the signed text as it was at the claim. `GetUser` puts only id and authentications in
  // it, so the other fields read back as defaults.
  const auto row =
      call.Db().QueryRow("SELECT player FROM migration_sources WHERE user_id = ?", call.UserId());
  if (!row) return {};
  return FromJson<LegacyPlayer>(row->First().Text());
}

bool IsMigrated(Call& call) {
  return call.Db()
      .QueryRow("SELECT 1 FROM migrated_players WHERE user_id = ?", call.UserId())
      .HasValue();
}

void ClaimSource(Call& call, const Json& signedAuthentications) {
  const LegacyPlayer player = SignedPlayer(call, signedAuthentications);
  // The signature proves only that the account data is genuine; this link ties it to the caller.
  // For the old id "p7" the caller must have the custom id "GSID:p7".
  if (!LinkedIds(call, kCustom).Contains("GSID:" + player.id)) {
    throw Forbidden("The old account is not linked to this player");
  }
  // One row per user: a later claim by the same caller replaces the earlier one.
  call.Db().Execute("REPLACE INTO migration_sources VALUES(?, ?)", call.UserId(), ToJson(player));
}

/// A device is not asked for again after the move: linking a social account takes it off on
/// purpose.
Json UnlinkedAuthentications(Call& call, const LegacyPlayer& source) {
  Json expected = Json::Array();
  for (const SignInMethod& method : {kDevice, kFacebook, kApple}) {
    if (!method.isSocial && IsMigrated(call)) continue;
    const auto linked = LinkedIds(call, method);
    for (const LegacyAuthentication& auth : source.authentications) {
      // With a device "d1" and an Apple id "a9" in the source, and only "a9" linked, the answer
      // holds one entry: the device, with "d1" as its parameter. After the move the device is
      // skipped as well, and the list is empty.
      if (auth.authType != method.name || linked.Contains(auth.socialId)) continue;
      Json parameters = Json::Array();
      if (!method.isSocial) parameters.Add(auth.socialId);
      expected.Add(ToJsonValue(auth).Set("parameters", parameters).Set("connected", false));
    }
  }
  return expected;
}

Json GetMigrationStatus(Call& call, const Json& request) {
  // The claim comes first so that this same answer already describes the claimed account. A
  // refused claim throws, and no status is returned.
  if (!request["authenticationsJson"].IsNull()) ClaimSource(call, request);
  // Without a claim this is a default player, which gives an empty `gsUserId`, a `totalAuths` of 0
  // and no expected authentications.
  const LegacyPlayer source = SourceOf(call).ValueOrDefault();
  const auto units = call.Db()
                         .Query("SELECT name FROM migration_units WHERE user_id = ?", call.UserId())
                         .Select([](const Row& row) { return row[0].Text(); });
  return Json::Object({{"config", call.Config<LegacyBackend>().transfer},
                       {"migrated", IsMigrated(call)},
                       {"unitsMigrated", ToJsonValue(units)},
                       {"migratedNumber", units.Count()},
                       {"expectedAuthentications", UnlinkedAuthentications(call, source)},
                       {"totalAuths", source.authentications.Count()},
                       {"gsUserId", source.id}});
}

/// A unit is only kept. It has come through the client, so nothing in it may be credited.
void UploadMigrationUnit(Call& call, const Json& unit) {
  // Units are taken only between the claim and the mark; after `SetMigrated` the stored ones can
  // no longer be replaced this way.
  if (!SourceOf(call) || IsMigrated(call)) throw Forbidden("No migration is under way");
  const std::string name = unit["name"].StringOr("");
  if (!call.Config<LegacyBackend>().HasUnit(name)) throw BadRequest("No such unit");
  // The key is user and name, so sending a unit again overwrites its data and does not raise
  // `migratedNumber`.
  call.Db().Execute("REPLACE INTO migration_units VALUES(?, ?, ?)", call.UserId(), name,
                    unit["data"].ToString());
}

/// An account of the previous backend, not yet moved, that shares a sign-in with the caller.
bool HasAccountToMove(Call& call) {
  for (const SignInMethod& method : {kDevice, kFacebook, kApple}) {
    const auto linked = LinkedIds(call, method);
    for (const LegacyPlayer& player : call.Config<LegacyBackend>().players) {
      // Type and id must agree in the same entry, so a Facebook id never matches an equal Apple
      // id.
      const bool shares = player.authentications.Any([&](const LegacyAuthentication& auth) {
        return auth.authType == method.name && linked.Contains(auth.socialId);
      });
      if (shares && !HasLeft(call, player)) return true;
    }
  }
  return false;
}

// Goes by the configured names rather than by a count, so a stored row for a unit no longer listed
// cannot stand in for one that has yet to come.
bool HasEveryUnit(Call& call) {
  const auto units = FromJsonValue<List<Json>>(call.Config<LegacyBackend>().transfer["allUnits"]);
  return units.All([&](const Json& unit) {
    return call.Db()
        .QueryRow("SELECT 1 FROM migration_units WHERE user_id = ? AND name = ?", call.UserId(),
                  unit["name"].StringOr(""))
        .HasValue();
  });
}

/// The old account as the server itself keeps it: what came through the client credits nothing.
Optional<LegacyPlayer> KeptRecordOf(Call& call, const std::string& legacyId) {
  for (const LegacyPlayer& player : call.Config<LegacyBackend>().players) {
    if (player.id == legacyId) return player;
  }
  return {};
}

// The limit holds for each currency by itself: 250,000,000 coins are credited as 100,000,000,
// while 40 tokens stay 40. Zero and negative balances are skipped.
constexpr int64_t kMaxCredit = 100'000'000;

/// Ends a move once every unit of the claimed account has come; a player whom the previous
/// backend never knew has nothing to move, and is marked at once. The old balances are credited
/// with the first mark alone.
void SetMigrated(Call& call) {
  const auto source = SourceOf(call);
  // A claim demands every unit. Without one, the caller must share no sign-in with an account
  // still waiting to move; otherwise the mark would be set before that account was claimed, and
  // would then block its uploads.
  if (source ? !HasEveryUnit(call) : HasAccountToMove(call)) {
    throw Forbidden("No migration is under way");
  }
  // A repeated call that passes the check above ends here, before the insert that the primary key
  // would refuse and before any second credit.
  if (IsMigrated(call)) return;
  call.Db().Execute("INSERT INTO migrated_players VALUES(?)", call.UserId());
  if (!source) return;
  Player player(call);
  player.SetData("acct.gsMigrated", "1");
  player.SetData("acct.gamesparksId", source->id);
  // The claim supplies only the id for this lookup. If the configuration no longer lists that
  // account, the move still ends, but no balance is credited.
  if (const auto kept = KeptRecordOf(call, source->id)) {
    for (const auto& [currency, amount] : kept->balances) {
      if (amount > 0) player.Add(currency, std::min(amount, kMaxCredit));
    }
  }
}

/// The welcome chest of a moved account, once.
Redemption RedeemMigrationReward(Call& call, const Json&) {
  Player player(call);
  // The mark alone is not enough, because a player with nothing to move carries it too; the claim
  // tells the two apart. The reward count keeps a second redemption from paying.
  if (!SourceOf(call) || !IsMigrated(call) || player.Reward("MigrationReward") > 0) return {};
  player.AddReward("MigrationReward");
  player.Add("coins", kRewardCoins);
  player.Add("tokens", kRewardTokens);
  // Tells the client what was just credited; the shared constants keep the two in step.
  const Json prizes = Json::Array({Json::Object({{"type", "Coins"}, {"value", kRewardCoins}}),
                                   Json::Object({{"type", "Tokens"}, {"value", kRewardTokens}})});
  return {.redeemed = true, .data = Json::Object({{"prizes", prizes}})};
}

/// The record of the open-app says whether the account came from the previous backend.
void AddMigratedFlag(Call& call, Json& answer) {
  const auto source = SourceOf(call);
  Json user = answer["user"];
  // True only after the mark, whereas the old id below is given from the claim on, while units may
  // still be on their way.
  user.Set("gsMigrated", source && IsMigrated(call));
  user.Set("awsUserId", source ? source->id : "");
  answer.Set("user", user);
}

// The codes follow the order of the authentications: Facebook, then Apple gives "FBAP". A player
// with only a device gets an empty string.
std::string NetworksOf(const LegacyPlayer& player) {
  std::string networks;
  for (const LegacyAuthentication& auth : player.authentications) {
    if (auth.authType == kFacebook.name) networks += "FB";
    if (auth.authType == kApple.name) networks += "AP";
  }
  return networks;
}

Json GetDevicePlayers(Call& call, const Json& request) {
  const LegacyAuthentication device{std::string(kDevice.name), request["deviceId"].StringOr("")};
  Json players = Json::Array();
  for (const LegacyPlayer& player : call.Config<LegacyBackend>().players) {
    if (!player.authentications.Contains(device)) continue;
    const bool migrated = HasLeft(call, player);
    // Departed players are left out unless the request asks for them, and then `migrated` sets
    // them apart.
    if (migrated && !request["includeMigrated"].BoolOr(false)) continue;
    players.Add(Json::Object({{"id", player.id},
                              {"displayName", player.displayName},
                              {"social", NetworksOf(player)},
                              {"level", player.level},
                              {"migrated", migrated}}));
  }
  return Json::Object({{"players", players}});
}

}  // namespace

void InstallMigration(ServerBuilder& server) {
  InstallLegacyBackend(server);
  InstallMigrationKey(server);
  // Deleting an account removes its mark, claim and units with it. The row in `legacy_departures`
  // stays, since it is keyed by the old id and refers to no account here.
  server.Schema("migration", {R"(
    CREATE TABLE migrated_players(
      user_id TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE);
    CREATE TABLE migration_sources(
      user_id TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
      player TEXT NOT NULL);
    CREATE TABLE migration_units(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      name TEXT NOT NULL,
      data TEXT NOT NULL,
      PRIMARY KEY(user_id, name)))"});
  server.Rpc("getMigrationStatus", GetMigrationStatus);
  server.Rpc("uploadMigrationUnit", UploadMigrationUnit);
  server.Rpc("setMigrated", SetMigrated);
  server.Rpc("Migration_GetDevicePlayers", GetDevicePlayers);
  server.Use<RewardKinds>().handlers.Add("MigrationReward", RedeemMigrationReward);
  server.Use<OpenAppHooks>().opened.push_back(AddMigratedFlag);
}

}  // namespace tresk::server
