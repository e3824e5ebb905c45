#pragma once

#include <string_view>

#include "platform/base/duration_text.h"

namespace tresk::backend {

/// The durations of the server's configuration: "90s", "1.5h", "2d 12h", "-1h30m".
struct Duration {
  static TimeSpan Parse(std::string_view duration) { return ParseDuration(duration); }
};

}  // namespace tresk::backend
