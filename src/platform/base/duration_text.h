#pragma once

#include <string_view>

#include "platform/base/time_span.h"

namespace tresk {

/// Reads a duration of the configuration: "90s", "1.5h", "2d 12h", "-1h30m". It skips what it
/// cannot read, and never fails. Only the first character gives a sign.
TimeSpan ParseDuration(std::string_view duration);

}  // namespace tresk
