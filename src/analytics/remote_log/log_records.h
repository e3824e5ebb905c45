#pragma once

#include <cstdint>
#include <string>

#include "foundation/logging/log_records.h"

namespace tresk::data {
class TreskUser;
}

// What the entries of the JSON log channel can carry.
namespace tresk::analytics {

struct ExceptionLog : LogObject {
  void Fields(Archive& field) override;

  std::string Exception;
};

struct LogUserInfo {
  /// `leagueIndex` counts from 0, and `League` from 1.
  LogUserInfo(const data::TreskUser& user, int leagueIndex);
  void Fields(Archive& field);

  std::string UserId;
  std::string Username;
  int64_t Coins;
  int64_t Tokens;
  int Level;
  std::string JoinedDate;
  int League;
};

/// This device.
struct DeviceInfo {
  DeviceInfo();
  void Fields(Archive& field);

  std::string DeviceId;
  std::string Model;
  std::string OS;
};

}  // namespace tresk::analytics
