#pragma once

#include <string>
#include <string_view>

#include "platform/base/culture.h"

namespace tresk::detail {

/// A finite number as decimal digits, the form in which every numeric type is rounded and written.
struct Digits {
  /// Reads "-12.5" or "1.25e+01", which must be well formed.
  static Digits From(std::string_view text);

  /// Keeps `count` digits; halves go away from zero.
  void RoundTo(int count);
  /// The digit at an index, with zeros on both sides.
  char At(int index) const;
  bool IsZero() const { return digits.empty(); }

  bool negative = false;
  std::string digits;  // without leading or trailing zeros
  int point = 0;       // how many of them stand before the decimal point
};

/// Writes a number in a standard format or a pattern; without either, in full and unrounded.
std::string FormatDigits(Digits number, std::string_view pattern, const Culture& culture);

}  // namespace tresk::detail
