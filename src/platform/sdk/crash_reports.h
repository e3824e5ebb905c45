#pragma once

#include "platform/base/errors.h"

namespace tresk::sdk {

/// Tells the crash-reporting service of an error that the game has survived. Its stand-in is
/// "crash-reports", and only records.
void ReportNonFatal(const ErrorPtr& error);

}  // namespace tresk::sdk
