#include "platform/sdk/crash_reports.h"

#include "platform/sdk/stand_in.h"

namespace tresk::sdk {

void ReportNonFatal(const ErrorPtr& error) { StandIn("crash-reports").Record(error.ToString()); }

}  // namespace tresk::sdk
