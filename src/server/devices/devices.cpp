/*
 * Records one active device for each account and tells the player's devices which one it is. The
 * row is written first, then the same Device goes out as the notification's content, so a device
 * can compare the id with its own.
 */
#include "server/devices/devices.h"

#include "server/core/server_builder.h"
#include "server/notifications/notifications.h"

namespace tresk::server {
namespace {

constexpr int kSignedInElsewhereCode = 99999;
constexpr size_t kMaxDeviceIdLength = 128;

struct Device {
  void Fields(Archive& field) { field("deviceId", deviceId); }

  std::string deviceId;
};

void SetDeviceAuthed(Call& call, const Device& device) {
  if (device.deviceId.empty() || device.deviceId.size() > kMaxDeviceIdLength) {
    throw BadRequest("deviceId is not valid");
  }
  // user_id is the primary key, so REPLACE drops the account's earlier row: a second device takes
  // the first one's place.
  call.Db().Execute("REPLACE INTO active_devices(user_id, device_id) VALUES(?, ?)", call.UserId(),
                    device.deviceId);
  // Every device of the player hears it; the one that is named takes no notice.
  Notify(call, call.UserId(), {.code = kSignedInElsewhereCode, .content = ToJsonValue(device)});
}

}  // namespace

void InstallDevices(ServerBuilder& server) {
  server.Schema("devices", {R"(
    CREATE TABLE active_devices(
      user_id TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
      device_id TEXT NOT NULL))"});
  server.Rpc("SetDeviceAuthed", SetDeviceAuthed);
}

}  // namespace tresk::server
