/*
 * Names the fields of each log record for an archive, with the base called first so that DataType
 * comes ahead of the record's own fields.
 */
#include "foundation/logging/log_records.h"

#include "platform/base/archive.h"
#include "platform/base/type_name.h"

namespace tresk {

// Uses the dynamic type, so a GetUserProfileResponseLog, which inherits its Fields unchanged,
// still gives its own name.
std::string LogObject::DataType() const { return ShortTypeName(typeid(*this)); }

void LogObject::Fields(Archive& field) {
  std::string dataType = DataType();
  field("DataType", dataType);
}

void GetUserProfileRequestLog::Fields(Archive& field) {
  LogObject::Fields(field);
  field("TargetUserID", TargetUserID);
}

void SessionStartLog::Fields(Archive& field) {
  LogObject::Fields(field);
  field("sessionId", sessionId);
}

void UpdateStatsRequestLog::Fields(Archive& field) {
  LogObject::Fields(field);
  field("Stats", Stats);
}

}  // namespace tresk
