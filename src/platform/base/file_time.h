#pragma once

#include <string>

#include "platform/base/date_time.h"

namespace tresk {

/// In UTC, to the second. Where the file system keeps no such time, or the file was copied, it is
/// the time of the last change. Throws IoError.
DateTime FileCreationTime(const std::string& path);

}  // namespace tresk
