#pragma once

#include "platform/base/enum_names.h"

namespace tresk {

/// A comparison as unlock conditions store it.
enum class ComparisonOp { EQUAL, NOT_EQUAL, GREATER, GREATER_EQUAL, LOWER, LOWER_EQUAL };
TRESK_ENUM_NAMES(ComparisonOp, EQUAL, NOT_EQUAL, GREATER, GREATER_EQUAL, LOWER, LOWER_EQUAL);

struct ComparisonOpHelper {
  /// False for a code that is no comparison.
  static constexpr bool Compare(const auto& a, const auto& b, ComparisonOp op) {
    switch (op) {
      case ComparisonOp::EQUAL:
        return a == b;
      case ComparisonOp::NOT_EQUAL:
        return a != b;
      case ComparisonOp::GREATER:
        return a > b;
      case ComparisonOp::GREATER_EQUAL:
        return a >= b;
      case ComparisonOp::LOWER:
        return a < b;
      case ComparisonOp::LOWER_EQUAL:
        return a <= b;
    }
    return false;
  }
};

}  // namespace tresk
