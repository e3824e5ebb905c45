#pragma once

#include <string_view>

#include "platform/base/time_span.h"

namespace tresk::backend {

/// The durations of the server's configuration: "90s", "1.5h", "2d 12h", "-1h30m".
struct Duration {
  /// Skips what it cannot read, and never fails. Only the first character gives a sign.
  static TimeSpan Parse(std::string_view duration);
};

}  // namespace tresk::backend
