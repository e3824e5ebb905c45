/*
 * Converts between ticks and calendar fields, moves dates between UTC and the device's zone, and
 * writes them as text. The calendar work is left to <chrono>, and zone offsets come from the C
 * library, which answers for a UTC moment; the offset of a local reading is found by trying
 * candidates against it. Spans are added through operator+, which clamps at the sentinels. Writing
 * splits the format into tokens first and then appends the text of each.
 */
#include "platform/base/date_time.h"

#include <unicode/timezone.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>

#include "platform/base/clock.h"
#include "platform/base/date_pattern.h"
#include "platform/base/errors.h"
#include "platform/base/text.h"

namespace tresk {
namespace {

namespace chrono = std::chrono;

constexpr int kMaxYear = 9999;
constexpr chrono::sys_days kFirstDay = chrono::year(1) / 1 / 1;

chrono::year_month_day CalendarDay(DateTime date) {
  return kFirstDay + chrono::days(date.Ticks() / TimeSpan::kTicksPerDay);
}

// Rounds down where plain division rounds towards zero: one tick before the epoch falls in second
// -1, not in second 0.
std::int64_t FloorDivide(std::int64_t ticks, std::int64_t unit) {
  return ticks / unit - (ticks % unit < 0 ? 1 : 0);
}

TimeSpan SinceUnixEpoch(DateTime date) {
  const bool isLocal = date.Kind() == DateTimeKind::Local;
  return (isLocal ? date.ToUniversalTime() : date) - DateTime::UnixEpoch();
}

TimeSpan OffsetAtUtc(DateTime utc) {
  // The kind is forced to UTC because ToUnixSeconds converts a local date, which would lead back
  // here without end.
  const std::time_t seconds = utc.WithKind(DateTimeKind::Utc).ToUnixSeconds();
  std::tm local{};
  localtime_r(&seconds, &local);
  // Whole minutes, since the texts of dates cannot carry the seconds of historic zones.
  return TimeSpan(0, static_cast<int>(local.tm_gmtoff / 60), 0);
}

// Tries the offsets in force a day before and a day after, and takes one if the UTC moment it
// yields has that same offset. Say clocks go back from +2 to +1 at 01:00 UTC: 02:30 is then 00:30
// UTC or 01:30 UTC, both pass, and isFirstReading decides. If they go forward from +1 to +2 at
// 01:00 UTC, 02:30 does not exist: +2 fails the check, and the earlier +1 is used.
TimeSpan OffsetAtLocal(DateTime local, bool isFirstReading) {
  const TimeSpan earlier = OffsetAtUtc(local.AddDays(-1));
  const TimeSpan later = OffsetAtUtc(local.AddDays(1));
  if (isFirstReading && OffsetAtUtc(local - earlier) == earlier) return earlier;
  return OffsetAtUtc(local - later) == later ? later : earlier;
}

// An offset of five and a half hours gives "+5", "+05" or "+05:30" for one, two or more letters.
std::string OffsetText(TimeSpan offset, int letterCount) {
  const char* const pattern = letterCount == 1 ? "%h" : letterCount == 2 ? "hh" : "hh:mm";
  return (offset < TimeSpan::Zero() ? "-" : "+") + offset.ToString(pattern);
}

std::string KindText(DateTime date) {
  if (date.Kind() == DateTimeKind::Local) return OffsetText(LocalUtcOffset(date), 3);
  return date.Kind() == DateTimeKind::Utc ? "Z" : "";
}

std::string TokenText(DateTime date, const detail::PatternToken& token, const Culture& culture) {
  const int count = token.count;
  const auto number = [&](int value) { return detail::ZeroPadded(value, std::min(count, 2)); };
  switch (token.letter) {
    case 'y':
      // The year 2005 gives "5", "05" and "2005" for one, two and four letters.
      return detail::ZeroPadded(count <= 2 ? date.Year() % 100 : date.Year(), count);
    case 'M':
      if (count <= 2) return number(date.Month());
      return (count == 3 ? culture.shortMonthNames : culture.monthNames)[date.Month() - 1];
    case 'd':
      if (count <= 2) return number(date.Day());
      return (count == 3 ? culture.shortDayNames
                         : culture.dayNames)[static_cast<int>(date.DayOfWeek())];
    case 'H':
      return number(date.Hour());
    case 'h':
      // Hours 0 and 12 both become 12, and 13 becomes (13 + 11) % 12 + 1 = 1.
      return number((date.Hour() + 11) % 12 + 1);
    case 'm':
      return number(date.Minute());
    case 's':
      return number(date.Second());
    case 't': {
      const std::string& designator =
          date.Hour() < 12 ? culture.amDesignator : culture.pmDesignator;
      return count == 1 ? Truncate(designator, 1) : designator;
    }
    case 'z':
      // UTC gets zero here because LocalUtcOffset would answer with the device's offset at that
      // moment.
      return OffsetText(date.Kind() == DateTimeKind::Utc ? TimeSpan() : LocalUtcOffset(date),
                        count);
    case 'K':
      return KindText(date);
    case 'Z':
      return "Z";
    case '/':
      return culture.dateSeparator;
    case ':':
      return culture.timeSeparator;
    default:
      return token.literal;
  }
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind)
    : kind_(kind) {
  // DaysInMonth throws for a bad year or month, so this line checks them too, before the calendar
  // arithmetic uses them.
  if (day < 1 || day > DaysInMonth(year, month)) throw ArgumentOutOfRangeError("day");
  if (hour < 0 || hour > 23) throw ArgumentOutOfRangeError("hour");
  if (minute < 0 || minute > 59) throw ArgumentOutOfRangeError("minute");
  if (second < 0 || second > 59) throw ArgumentOutOfRangeError("second");
  const chrono::days days = chrono::sys_days(chrono::year(year) / month / day) - kFirstDay;
  ticks_ = TimeSpan(static_cast<int>(days.count()), hour, minute, second).Ticks();
}

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
  if (ticks < 0 || ticks > kMaxTicks) throw ArgumentOutOfRangeError("ticks");
  return {ticks, kind};
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
  return UnixEpoch().AddSeconds(static_cast<double>(seconds));
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
  return UnixEpoch().AddMilliseconds(static_cast<double>(milliseconds));
}

DateTime DateTime::UtcNow() { return FromTicks(Clock::UtcTicks(), DateTimeKind::Utc); }
DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

bool DateTime::IsLeapYear(int year) { return DaysInMonth(year, 2) == 29; }

int DateTime::DaysInMonth(int year, int month) {
  if (year < 1 || year > kMaxYear) throw ArgumentOutOfRangeError("year");
  if (month < 1 || month > 12) throw ArgumentOutOfRangeError("month");
  return static_cast<unsigned>((chrono::year(year) / month / chrono::last).day());
}

int DateTime::Year() const { return static_cast<int>(CalendarDay(*this).year()); }
int DateTime::Month() const { return static_cast<unsigned>(CalendarDay(*this).month()); }
int DateTime::Day() const { return static_cast<unsigned>(CalendarDay(*this).day()); }
int DateTime::DayOfYear() const { return (*this - DateTime(Year(), 1, 1)).Days() + 1; }

DayOfWeek DateTime::DayOfWeek() const {
  // c_encoding counts from Sunday as 0, which the order of the enum has to match.
  return static_cast<tresk::DayOfWeek>(chrono::weekday(CalendarDay(*this)).c_encoding());
}

DateTime DateTime::ToUniversalTime() const {
  // A sentinel changes its kind alone, since a shift would turn it into an ordinary date.
  if (kind_ == DateTimeKind::Utc || IsSentinel()) return WithKind(DateTimeKind::Utc);
  return WithKind(DateTimeKind::Utc) - OffsetAtLocal(*this, isFirstReading_);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  if (IsSentinel()) return WithKind(DateTimeKind::Local);
  const TimeSpan offset = OffsetAtUtc(*this);
  DateTime local = WithKind(DateTimeKind::Local) + offset;
  // Set when the default reading would give another offset, so that ToUniversalTime finds the way
  // back. WithKind builds a new date and so drops the flag.
  local.isFirstReading_ = OffsetAtLocal(local, false) != offset;
  return local;
}

std::int64_t DateTime::ToUnixSeconds() const {
  return FloorDivide(SinceUnixEpoch(*this).Ticks(), TimeSpan::kTicksPerSecond);
}

std::int64_t DateTime::ToUnixMilliseconds() const {
  return FloorDivide(SinceUnixEpoch(*this).Ticks(), TimeSpan::kTicksPerMillisecond);
}

DateTime DateTime::AddMonths(int n) const {
  // Counts months from year 0, so January of year 1 is 12 and anything lower saturates. For 31
  // January 2024 plus one month this is 24289: year 2024, remainder 1, hence February, and the day
  // is cut to 29.
  const std::int64_t months = std::int64_t{Year()} * 12 + (Month() - 1) + n;
  if (months < 12) return {0, kind_};
  if (months / 12 > kMaxYear) return {kMaxTicks, kind_};
  const int year = static_cast<int>(months / 12);
  const int month = static_cast<int>(months % 12) + 1;
  const int day = std::min(Day(), DaysInMonth(year, month));
  return DateTime(year, month, day).WithKind(kind_) + TimeOfDay();
}

DateTime DateTime::AddYears(int n) const {
  // The clamp keeps the product within an int, and 9999 years still reach either end from any
  // date.
  return AddMonths(std::clamp(n, -kMaxYear, kMaxYear) * 12);
}

std::string DateTime::ToString(std::string_view format, const Culture& culture) const {
  const detail::DatePattern pattern(format, culture);
  std::string text;
  for (const auto& token : pattern.tokens) {
    if (token.letter == 'f' || token.letter == 'F') {
      // Takes the text so far because a run of 'F' may have to take back a point already written.
      detail::AppendFraction(text, ticks_, token);
    } else {
      text += TokenText(*this, token, *pattern.culture);
    }
  }
  return text;
}

DateTime DateTime::operator+(TimeSpan span) const {
  DateTime sum = *this;
  // The span is cut to the room left on either side before it is added, so the sum cannot
  // overflow.
  sum.ticks_ += std::clamp(span.Ticks(), -ticks_, kMaxTicks - ticks_);
  return sum;
}

TimeSpan LocalUtcOffset(DateTime moment) {
  if (moment.Kind() == DateTimeKind::Utc) return OffsetAtUtc(moment);
  // A sentinel gives zero, as its conversion leaves the ticks alone.
  return moment - moment.ToUniversalTime();
}

std::string LocalTimeZoneName() {
  const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
  icu::UnicodeString id;
  std::string name;
  return zone->getID(id).toUTF8String(name);
}

}  // namespace tresk
