/*
 * Remembers for each device the last player with a social link who opened the app there, and tells
 * a guest on that device which account and network lead back. It hooks into the answer to opening
 * the app: a linked caller writes the device's row, and a guest reads it.
 */
#include "server/accounts/last_access.h"

#include "server/accounts/credentials.h"
#include "server/core/server_builder.h"
#include "server/open_app/open_app.h"

namespace tresk::server {
namespace {

constexpr size_t kMaxDeviceIdLength = 128;

bool HasSocialLink(Call& call) {
  return !LinkedIds(call, kFacebook).empty() || !LinkedIds(call, kApple).empty();
}

/// The name of the method, not the id: the guest learns only which button leads back.
std::string NetworkOf(Call& call, const std::string& userId) {
  // The comparison yields 1 for Facebook and 0 for Apple, so Facebook is named when both are
  // linked.
  return call.Db()
      .QueryValue(
          "SELECT method FROM credentials WHERE user_id = ? AND method IN (?, ?) "
          "ORDER BY method = ? DESC LIMIT 1",
          userId, kFacebook.name, kApple.name, kFacebook.name)
      .Text();
}

void AddLastAccess(Call& call, const Json& request, Json& answer) {
  const std::string deviceId = request["deviceId"].StringOr("");
  std::string lastAccess;
  // A missing or overlong device id is no error: nothing is stored, and the answer carries empty
  // strings.
  if (!deviceId.empty() && deviceId.size() <= kMaxDeviceIdLength) {
    if (HasSocialLink(call)) {
      // The device id is the key, so a newer linked player takes the place of the earlier one.
      call.Db().Execute("REPLACE INTO device_last_access VALUES(?, ?)", deviceId, call.UserId());
    } else {
      lastAccess =
          call.Db()
              .QueryValue("SELECT user_id FROM device_last_access WHERE device_id = ?", deviceId)
              .Text();
      // One who has since lost every social link is no account to go back to.
      if (lastAccess == call.UserId() ||
          !call.Db()
               .QueryRow("SELECT 1 FROM credentials WHERE user_id = ? AND method IN (?, ?)",
                         lastAccess, kFacebook.name, kApple.name)
               .HasValue()) {
        lastAccess.clear();
      }
    }
  }
  // Both keys are set in every case; empty strings mean that there is no account to go back to.
  answer.Set("lastAccessUserId", lastAccess);
  answer.Set("lastAccessNetwork", lastAccess.empty() ? "" : NetworkOf(call, lastAccess));
}

}  // namespace

void InstallLastAccess(ServerBuilder& server) {
  server.Schema("last_access", {R"(
    CREATE TABLE device_last_access(
      device_id TEXT PRIMARY KEY,
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE))"});
  server.Use<OpenAppHooks>().answering.push_back(AddLastAccess);
}

}  // namespace tresk::server
