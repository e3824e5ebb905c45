#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/culture.h"
#include "platform/base/enum_names.h"
#include "platform/base/optional.h"
#include "platform/base/time_span.h"

namespace tresk {

enum class DateTimeKind { Unspecified, Utc, Local };
TRESK_ENUM_NAMES(DateTimeKind, Unspecified, Utc, Local);

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };
TRESK_ENUM_NAMES(DayOfWeek, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday);

/// What a parser makes of the time zone in a text, and of a text without one.
enum class DateStyle {
  None,               // a zone gives local time; no zone stays unspecified
  AdjustToUniversal,  // a zone gives UTC; no zone stays unspecified
  AssumeUniversal,    // always UTC; no zone means UTC
  RoundtripKind,      // "Z" gives UTC, an offset local time; no zone stays unspecified
};

/// A date and time in ticks of 100 ns since 1 January of year 1, with its kind. Comparing and
/// subtracting look at the ticks alone, so bring both sides to UTC first. `MinValue()` (the
/// default) and `MaxValue()` are sentinels: conversions keep them, and arithmetic saturates at
/// them.
class DateTime {
 public:
  constexpr DateTime() = default;
  /// Throws ArgumentOutOfRangeError for a day or time that does not exist.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  /// Throws ArgumentOutOfRangeError outside the years 1 to 9999.
  static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  static DateTime FromUnixSeconds(std::int64_t seconds);
  static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
  static constexpr DateTime MinValue() { return {}; }
  static constexpr DateTime MaxValue() { return {kMaxTicks, DateTimeKind::Unspecified}; }
  static constexpr DateTime UnixEpoch() { return {kUnixEpochTicks, DateTimeKind::Utc}; }

  /// The device's clock, which a test can step.
  static DateTime UtcNow();
  static DateTime Now();

  /// Reads ISO 8601, HTTP dates, "5 March 2024 3:04 PM" and the culture's numeric form.
  static Optional<DateTime> TryParse(std::string_view text, DateStyle = DateStyle::None,
                                     const Culture& = Culture::Invariant());
  /// Reads exactly what `ToString(format)` writes.
  static Optional<DateTime> TryParseExact(std::string_view text, std::string_view format,
                                          DateStyle = DateStyle::None,
                                          const Culture& = Culture::Invariant());
  /// These two throw FormatError.
  static DateTime Parse(std::string_view text, DateStyle = DateStyle::None,
                        const Culture& = Culture::Invariant());
  static DateTime ParseExact(std::string_view text, std::string_view format,
                             DateStyle = DateStyle::None, const Culture& = Culture::Invariant());

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  constexpr std::int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const;
  tresk::DayOfWeek DayOfWeek() const;
  int Hour() const { return TimeOfDay().Hours(); }
  int Minute() const { return TimeOfDay().Minutes(); }
  int Second() const { return TimeOfDay().Seconds(); }
  int Millisecond() const { return TimeOfDay().Milliseconds(); }
  /// Midnight of the same day.
  DateTime Date() const { return *this - TimeOfDay(); }
  TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(ticks_ % TimeSpan::kTicksPerDay); }

  /// The same reading of the clock with another kind.
  constexpr DateTime WithKind(DateTimeKind kind) const { return {ticks_, kind}; }
  /// An unspecified date counts as local here, and as UTC in `ToLocalTime` and the Unix times.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;
  std::int64_t ToUnixSeconds() const;
  std::int64_t ToUnixMilliseconds() const;

  DateTime AddTicks(std::int64_t n) const { return *this + TimeSpan::FromTicks(n); }
  DateTime AddMilliseconds(double n) const { return *this + TimeSpan::FromMilliseconds(n); }
  DateTime AddSeconds(double n) const { return *this + TimeSpan::FromSeconds(n); }
  DateTime AddMinutes(double n) const { return *this + TimeSpan::FromMinutes(n); }
  DateTime AddHours(double n) const { return *this + TimeSpan::FromHours(n); }
  DateTime AddDays(double n) const { return *this + TimeSpan::FromDays(n); }
  /// A day that the new month lacks becomes its last day.
  DateTime AddMonths(int n) const;
  DateTime AddYears(int n) const;

  /// "O" (round trip), "R" (HTTP), "u", "s", the culture's "d", "D", "t", "T", "g", "G" (the
  /// default), "f" and "F", or a pattern such as "dd/MM HH.mm". Nothing is converted to UTC.
  std::string ToString(std::string_view format = {}, const Culture& = Culture::Invariant()) const;

  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const { return *this + -span; }
  TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(ticks_ - other.ticks_); }
  DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
  DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
  constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
  constexpr auto operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

 private:
  static constexpr std::int64_t kUnixEpochTicks = 719'162 * TimeSpan::kTicksPerDay;
  static constexpr std::int64_t kMaxTicks = 3'652'059 * TimeSpan::kTicksPerDay - 1;

  constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}

  bool IsSentinel() const { return ticks_ == 0 || ticks_ == kMaxTicks; }

  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
  // The hour before the clocks go back is read twice; this tells which reading a local time is.
  bool isFirstReading_ = false;
};

/// How far the device's time zone is ahead of UTC at a moment; an unspecified one counts as local.
TimeSpan LocalUtcOffset(DateTime moment);
/// The device's time zone, such as "Europe/Rome".
std::string LocalTimeZoneName();

}  // namespace tresk
