#pragma once

#include <string>

#include "platform/base/errors.h"

namespace tresk::sdk {

// The crash-reporting service. Its stand-in only records: the reports as "crash-reports", and what
// goes with them as "crash-context".

/// Tells it of an error that the game has survived.
void ReportNonFatal(const ErrorPtr& error);
/// Who the reports that follow come from.
void SetCrashUserId(const std::string& userId);
void SetCrashCustomKey(const std::string& key, const std::string& value);
/// A line of what led up to the next report.
void CrashLog(const std::string& line);

}  // namespace tresk::sdk
