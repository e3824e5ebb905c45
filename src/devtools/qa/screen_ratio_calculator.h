#pragma once

#include <string>

namespace tresk::devtools {

/// The screen's proportions as a report names them: "16:9", "1:1".
class ScreenRatioCalculator {
 public:
  /// The larger side first, reduced by the nearest common ratio of the usual screens.
  static std::string GetScreenRatio(int width, int height);
};

}  // namespace tresk::devtools
