#pragma once

#include <string_view>

namespace tresk {

struct VersionHelper {
  /// Compares dotted versions part by part: -1, 0 or 1. A part that is missing or no number counts
  /// as 0, and the empty version is below every other.
  static int CompareVersions(std::string_view a, std::string_view b);
};

}  // namespace tresk
