#pragma once

#include <cstdint>
#include <string>

#include "platform/base/archive.h"
#include "platform/base/numbers.h"
#include "ui/format/formatter.h"

namespace tresk::ui {

struct FloatRange {
  float min = 0;
  float max = 0;
};

/// The least and the most of an amount, such as the coins that a chest may hold.
struct LongRange {
  void Fields(Archive& field) {
    field("min", min);
    field("max", max);
  }

  std::int64_t Min() const { return min; }
  std::int64_t Max() const { return max; }
  /// Fills "{0}" and "{1}" with the two ends as the player reads them.
  std::string Format(std::string_view format) const {
    return tresk::Format(format, CoreMotraFormatter::FormatNumber(min),
                         CoreMotraFormatter::FormatNumber(max));
  }
  std::string ToString() const { return tresk::Format("Range[{0},{1}]", min, max); }

  /// In single precision; halves go to the even neighbour.
  LongRange operator*(float val) const {
    return {RoundToInt64(static_cast<float>(min) * val),
            RoundToInt64(static_cast<float>(max) * val)};
  }
  bool operator==(const LongRange&) const = default;

  std::int64_t min = 0;
  std::int64_t max = 0;
};

}  // namespace tresk::ui
