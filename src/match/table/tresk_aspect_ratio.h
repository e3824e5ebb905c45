#pragma once

#include <algorithm>
#include <cmath>
#include <string_view>

namespace tresk::match {

/// Names the shapes of screens.
struct TreskAspectRatio {
  struct AspectPair {
    std::string_view name;
    /// Width over height.
    float value;
  };
  static constexpr AspectPair kPairs[] = {
      {"16:9", 1.77f},   {"4:3", 1.33f},     {"3:2", 1.5f},         {"16:10", 1.6f},
      {"ultrawideL", 2}, {"195:90", 2.167f}, {"9:16", 0.562f},      {"3:4", 0.75f},
      {"2:3", 0.666f},   {"10:16", 0.625f},  {"ultrawideP", 0.48f}, {"90:195", 0.461f}};

  /// The first shape within 0.01, or else the nearest.
  static std::string_view ConvertToAspectRatio(float value) {
    const auto miss = [=](const AspectPair& pair) {
      return std::max(std::abs(pair.value - value), 0.01f);
    };
    return std::ranges::min(kPairs, {}, miss).name;
  }
};

}  // namespace tresk::match
