/*
 * Names the key of each field for an archive, where the log entries list the fields of the base
 * entry before their own.
 */
#include "multiplayer/logs/match_logs.h"

namespace tresk::multiplayer {

void StartTime::Fields(Archive& field) { field("startTimeAt", startTimeAt); }

void OfflineEndMatchLog::Fields(Archive& field) {
  LogObject::Fields(field);
  field("PointsTeam0", PointsTeam0);
  field("PointsTeam1", PointsTeam1);
  field("winningTeam", winningTeam);
}

void StartMatchRequestLog::Fields(Archive& field) {
  LogObject::Fields(field);
  field("StartMatch", StartMatch);
}

void StartMatchResponseLog::Fields(Archive& field) {
  LogObject::Fields(field);
  field("StartMatchResult", StartMatchResult);
}

void EndMatchResponseLog::Fields(Archive& field) {
  LogObject::Fields(field);
  field("EndMatchResult", EndMatchResult);
}

void OpenAppLog::Fields(Archive& field) {
  LogObject::Fields(field);
  // The time is taken at the moment of writing and no member holds it, so a read ends after the
  // base fields.
  if (!field.IsWriting()) return;
  DateTime openTime = OpenTime();
  field("OpenTime", openTime);
}

}  // namespace tresk::multiplayer
