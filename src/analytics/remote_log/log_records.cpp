/*
 * Fills the user and device parts of log entries when they are constructed, and names the fields
 * under which they and exceptions are written.
 */
#include "analytics/remote_log/log_records.h"

#include "analytics/contexts/contexts.h"
#include "analytics/suppliers.h"
#include "data/user/tresk_user.h"
#include "platform/engine/services/device.h"

namespace tresk::analytics {

void ExceptionLog::Fields(Archive& field) {
  // Without this call the entry would lose the fields it inherits.
  LogObject::Fields(field);
  field("Exception", Exception);
}

// Copies the values, so later changes to the user do not show. The join date is turned into UTC
// first, and league index 0 becomes League 1.
LogUserInfo::LogUserInfo(const data::TreskUser& user, int leagueIndex)
    : UserId(user.UserId),
      Username(user.DisplayName()),
      Coins(user.Coins()),
      Tokens(user.Tokens()),
      Level(user.Level()),
      JoinedDate(user.JoinDate().ToUniversalTime().ToString("O")),
      League(leagueIndex + 1) {}

void LogUserInfo::Fields(Archive& field) {
  field("UserId", UserId);
  field("Username", Username);
  field("Coins", Coins);
  field("Tokens", Tokens);
  field("Level", Level);
  field("JoinedDate", JoinedDate);
  field("League", League);
}

DeviceInfo::DeviceInfo()
    : DeviceId(ReportedDeviceId()), Model(Device::kModel), OS(EnumName(GetOS())) {}

void DeviceInfo::Fields(Archive& field) {
  field("DeviceId", DeviceId);
  field("Model", Model);
  field("OS", OS);
}

}  // namespace tresk::analytics
