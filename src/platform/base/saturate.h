#pragma once

#include <concepts>
#include <limits>

namespace tresk {

/// Turns a float into an integer, towards zero. Where a cast would be undefined, it gives the
/// nearest limit, and 0 for NaN.
template <std::integral Int = int>
constexpr Int SaturateToInt(double value) {
  using Limits = std::numeric_limits<Int>;
  if (value != value) return 0;
  if (value <= static_cast<double>(Limits::min())) return Limits::min();
  if (value >= static_cast<double>(Limits::max())) return Limits::max();
  return static_cast<Int>(value);
}

}  // namespace tresk
