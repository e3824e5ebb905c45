#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/format.h"

namespace tresk::ui {

/// Numbers as the player reads them, in the way of the device's language.
struct CoreMotraFormatter {
  /// "1,234,567" or "1.234.567".
  template <class Number>
    requires std::is_arithmetic_v<Number>
  static std::string FormatNumber(Number number, std::string_view format = "{0:n0}") {
    return Format(SystemCulture(), format, number);
  }
  /// Cut, never rounded: 1999 is "1K".
  static std::string FormatNumberK(std::int64_t number, std::string_view k = "K",
                                   std::string_view m = "M", std::string_view b = "B");
  /// "it-IT" for "Italian"; "en-US" for a language that it does not know.
  static std::string_view ToCountryCode(std::string_view language);

 private:
  static const Culture& SystemCulture();
};

/// Scores, the same in every language: "1 234 567".
struct Formatter {
  static const Culture& ScoreFormat();
  static std::string ToPrettyString(std::int64_t v) { return ToText(v, "N0", ScoreFormat()); }
};

}  // namespace tresk::ui
