#pragma once

#include <string>
#include <string_view>

#include "platform/base/time_span.h"

namespace tresk::ui {

/// Durations such as "1d12h": whole numbers, each followed by s, m, h, d or w. Other characters are
/// skipped. A pair that cannot be read is logged, and the result is what came before it.
struct Duration {
  static TimeSpan Parse(std::string_view duration);
  /// "1 day 12 hours".
  static std::string Localize(std::string_view duration);
  static std::string GetLocalizedUnit(int value, std::string_view unit);
};

}  // namespace tresk::ui
