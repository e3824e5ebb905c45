/*
 * Sets up the storage and configuration of player state and ties it to accounts and client calls.
 * The created hook fills each new account with its starting balances, level, user data and guest
 * name through Player. The two calls let a client ask for its state again, by scheduling the same
 * pushes that changes cause.
 */
#include "server/players/players.h"

#include "platform/base/crypto.h"
#include "platform/base/format.h"
#include "server/accounts/accounts.h"
#include "server/core/server_builder.h"
#include "server/players/player.h"
#include "server/players/player_rules.h"
#include "server/players/player_state.h"

namespace tresk::server {
namespace {

/// The client shows the marker in its own words. Four digits tell guests apart well enough.
std::string GuestName(const std::string& userId) {
  unsigned number = 0;
  // Builds a number from three bytes, the first being the highest: 1, 2 and 3 give 66051. That
  // modulo 9000 is 3051, so the name ends in 4051; results run from 1000 to 9999. The same id
  // gives the same name, and two ids may share one.
  for (const unsigned char byte : Sha256(userId).substr(0, 3)) number = number << 8 | byte;
  return Format("$GUEST$ {0}", 1000 + number % 9000);
}

void SetUpNewPlayer(Call& call) {
  Player player(call);
  for (const auto& [currency, amount] : call.Config<NewPlayer>().currencies) {
    player.Add(currency, amount);
  }
  // Comes after the balances, since a configured "xp" counts towards the first level. Adding
  // nothing still stores the level and its range.
  player.AddExperience(0);
  player.SetData("joinDate", call.Now().ToString("O"));
  player.SetData("platformId", player.Id());

  auto account = GetAccount(call, player.Id());
  account.displayName = GuestName(account.id);
  SaveAccount(call, account);
}

// Counts as an inventory change for the version, which rises although nothing else does.
void InventoryForceInit(Call& call) { Player(call).PushInventory(); }

void UserdataForceInit(Call& call) {
  // Statistics and rewards have no such call of their own, and a lost push leaves them as stale.
  using enum StatePart;
  for (const auto part : {Userdata, Statistics, Rewards}) SchedulePush(call, call.UserId(), part);
}

}  // namespace

void InstallPlayers(ServerBuilder& server) {
  // All these rows go with their account through the cascades. The items table must keep its
  // rowid, unlike the others, because Player takes and lists items in that order. The key of
  // statistics leaves out the start, so a new day, week or month reuses the row of the last one.
  server.Schema("players", {R"(
    CREATE TABLE balances(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      currency TEXT NOT NULL,
      amount INTEGER NOT NULL CHECK(amount >= 0),
      PRIMARY KEY(user_id, currency)) WITHOUT ROWID;
    CREATE TABLE items(
      id TEXT PRIMARY KEY,
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      type TEXT NOT NULL,
      expires_at INTEGER NOT NULL);
    CREATE INDEX items_by_user ON items(user_id);
    CREATE TABLE userdata(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      key TEXT NOT NULL,
      value TEXT NOT NULL,
      PRIMARY KEY(user_id, key)) WITHOUT ROWID;
    CREATE TABLE statistics(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      interval TEXT NOT NULL,
      key TEXT NOT NULL,
      start INTEGER NOT NULL,
      value INTEGER NOT NULL,
      PRIMARY KEY(user_id, interval, key)) WITHOUT ROWID;
    CREATE TABLE player_rewards(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      reward TEXT NOT NULL,
      amount INTEGER NOT NULL,
      PRIMARY KEY(user_id, reward)) WITHOUT ROWID)",
                            R"(
    CREATE TABLE inventory_versions(
      user_id TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
      version INTEGER NOT NULL) WITHOUT ROWID)"});
  server.Config<NewPlayer>("newPlayer");
  server.Config<Levels>("levels");
  server.Use<AccountHooks>().created.push_back(SetUpNewPlayer);
  server.Rpc("Inventory_ForceInit", InventoryForceInit);
  server.Rpc("Userdata_ForceInit", UserdataForceInit);
}

}  // namespace tresk::server
