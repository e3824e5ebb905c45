#include "platform/sdk/crash_reports.h"

#include "platform/sdk/stand_in.h"

namespace tresk::sdk {
namespace {

StandIn Reporter() { return StandIn("crash-reports"); }
StandIn Context() { return StandIn("crash-context"); }

}  // namespace

void ReportNonFatal(const ErrorPtr& error) { Reporter().Record(error.ToString()); }
void SetCrashUserId(const std::string& userId) { Context().Record("UserId " + userId); }
void SetCrashCustomKey(const std::string& key, const std::string& value) {
  Context().Record("Key " + key + " = " + value);
}
void CrashLog(const std::string& line) { Context().Record("Log " + line); }

}  // namespace tresk::sdk
