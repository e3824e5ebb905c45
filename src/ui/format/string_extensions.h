#pragma once

#include <string>
#include <string_view>

#include "platform/base/date_time.h"
#include "platform/base/list.h"

namespace tresk::ui {

/// Small operations on text. None of them splits a character.
struct StringExtensions {
  /// Reads the round-trip form, "yyyy-MM-dd" or the player's own; else gives the earliest date.
  static DateTime ParseDateTime(std::string_view value);
  static Optional<std::string> NullIfEmpty(std::string str);
  /// Always at least one piece.
  static List<std::string> SplitByLength(std::string_view str, int maxLength);
  static std::string Reverse(std::string_view s);
  /// `force` lowers the rest. An empty input throws `ArgumentError`.
  static std::string FirstCharToUpper(std::string_view input, bool force = false);
  /// "Mario Rossi" becomes "Mario R.".
  static std::string CensorUserName(std::string_view userName);
};

}  // namespace tresk::ui
