#pragma once

#include <string>

#include "cloud/records/match_records.h"
#include "foundation/logging/log_records.h"
#include "platform/base/date_time.h"

// Remote log entries of the way into a match and out of it, and the payload of one call.
namespace tresk::multiplayer {

/// Of "Tombola_Redeem": the round whose revenues are redeemed.
struct StartTime {
  void Fields(Archive& field);

  std::string startTimeAt;
};

struct OfflineEndMatchLog : LogObject {
  void Fields(Archive& field) override;

  int PointsTeam0 = 0;
  int PointsTeam1 = 0;
  int winningTeam = 0;
};

struct StartMatchRequestLog : LogObject {
  void Fields(Archive& field) override;

  cloud::StartMatch StartMatch;
};

struct StartMatchResponseLog : LogObject {
  void Fields(Archive& field) override;

  cloud::TreskStartMatchResult StartMatchResult;
};

struct EndMatchResponseLog : LogObject {
  void Fields(Archive& field) override;

  cloud::EndMatchResult EndMatchResult;
};

struct OpenAppLog : LogObject {
  void Fields(Archive& field) override;

  /// The local time of each reading.
  static DateTime OpenTime() { return DateTime::Now(); }
};

}  // namespace tresk::multiplayer
