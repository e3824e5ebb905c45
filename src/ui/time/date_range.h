#pragma once

#include <string>
#include <string_view>

#include "platform/base/date_time.h"

namespace tresk {
class Archive;
}

namespace tresk::ui {

/// The period of an event or an offer, as two texts. One without a zone is local time, and one that
/// cannot be read is the earliest date. A range that lacks either contains nothing.
struct DateRange {
  void Fields(Archive& field);

  DateTime Start() const;
  DateTime End() const;
  bool IsValid() const { return !start.empty() && !end.empty(); }
  /// The end counts in the first, and not in the second.
  bool IsActive(DateTime now) const;
  bool InRange(DateTime date) const;
  /// Whether this range lies within the other.
  bool InRangeInclusive(const DateRange& dateRange) const;
  std::string ToString() const { return start + " - " + end; }

  std::string start;
  std::string end;
};

/// The moment to name as the last day of a period that ends at `end`, an instant that is itself no
/// longer part of it: for a period ending at midnight, the day before. Format it as a date.
DateTime LastDayOf(DateTime end);

struct DateTimeExtensions {
  /// Reads ISO dates as UTC, then the player's own form, then Unix seconds; else the earliest date.
  static DateTime ParseStringToDate(std::string_view value);
  static DateTime ParseEpochToDate(int value) { return DateTime::FromUnixSeconds(value); }
  static bool InRange(DateTime date, const DateRange& range) { return range.InRange(date); }
};

}  // namespace tresk::ui
