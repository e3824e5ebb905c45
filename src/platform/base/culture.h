#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tresk {

/// How a language and region write numbers and dates. Everything defaults to `Invariant()`, which
/// suits files, logs and the wire; pass `Current()` for what the player reads.
struct Culture {
  static const Culture& Invariant();
  /// The device's culture, invariant until it is set. For the main thread only.
  static const Culture& Current();
  static void SetCurrent(Culture culture);
  /// The culture with a name such as "it-IT" or "en"; the empty name is the invariant culture.
  /// Throws ArgumentError for an unknown language.
  static Culture Named(std::string_view name);

  std::string name;
  std::string decimalSeparator = ".";
  std::string groupSeparator = ",";
  std::string dateSeparator = "/";
  std::string timeSeparator = ":";
  std::string shortDatePattern = "MM/dd/yyyy";
  std::string longDatePattern = "dddd, dd MMMM yyyy";
  std::string shortTimePattern = "HH:mm";
  std::string longTimePattern = "HH:mm:ss";
  std::string amDesignator = "AM";
  std::string pmDesignator = "PM";
  std::array<std::string, 12> monthNames;
  std::array<std::string, 12> shortMonthNames;
  std::array<std::string, 7> dayNames;  // from Sunday
  std::array<std::string, 7> shortDayNames;
};

}  // namespace tresk
