#include "server/migration/migration_key.h"

#include "platform/base/crypto.h"
#include "server/accounts/accounts.h"
#include "server/core/server_builder.h"
#include "server/open_app/open_app.h"
#include "server/players/player.h"

namespace tresk::server {
namespace {

// No 0 or O, no 1 or I: the player may copy it by hand.
constexpr std::string_view kAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr int kLength = 8;

void GiveMigrationKey(Call& call) {
  Player player(call);
  if (!player.Data("migrationKey").empty()) return;
  std::string key;
  do {
    // From the system's own source: the seeded one deals the cards, and must not be drawn on.
    key.clear();
    for (const char byte : SecureRandomBytes(kLength)) {
      key += kAlphabet[static_cast<unsigned char>(byte) % kAlphabet.size()];
    }
  } while (call.Db().QueryRow("SELECT 1 FROM migration_keys WHERE key = ?", key));
  call.Db().Execute("INSERT INTO migration_keys VALUES(?, ?)", key, call.UserId());
  player.SetData("migrationKey", key);
}

}  // namespace

void InstallMigrationKey(ServerBuilder& server) {
  server.Schema("migration_key", {R"(
    CREATE TABLE migration_keys(
      key TEXT PRIMARY KEY,
      user_id TEXT NOT NULL UNIQUE REFERENCES accounts(id) ON DELETE CASCADE))"});
  server.Use<AccountHooks>().created.push_back(GiveMigrationKey);
  server.Use<OpenAppHooks>().opened.push_back([](Call& call, Json&) { GiveMigrationKey(call); });
}

}  // namespace tresk::server
