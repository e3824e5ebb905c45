/*
 * Turns text into a `DateTime` in two ways. `TryParseExact` walks the tokens of a pattern and has
 * `TakeToken` match them in turn; `TryParse` lets `LenientReader` take pieces in any order and
 * sort out the numbers at the end. Both move a `Scanner` through the whole text and fill a
 * `DateFields`, whose `ToDate` checks the ranges and applies the offset and style. A mismatch
 * gives an empty result, which `Parse` and `ParseExact` turn into a `FormatError`.
 */
#include <span>
#include <vector>

#include "platform/base/date_pattern.h"
#include "platform/base/date_time.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace tresk {
namespace {

using detail::PatternToken;
using detail::Scanner;

// 49 gives 2049 and 50 gives 1950.
int FullYear(int twoDigits) { return twoDigits + (twoDigits < 50 ? 2000 : 1900); }

/// What a text says, before it is checked.
struct DateFields {
  Optional<DateTime> ToDate(DateStyle style) const {
    // The year and month are checked first, since `DaysInMonth` needs valid ones.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return {};
    if (day < 1 || day > DateTime::DaysInMonth(year, month)) return {};
    // AM caps the hour at 12; with PM an hour up to 23 passes, and "15:00 PM" stays 15.
    if (hour > (isAfternoon == false ? 12 : 23) || minute > 59 || second > 59) return {};
    // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
    const int hourOfDay = isAfternoon ? hour % 12 + (*isAfternoon ? 12 : 0) : hour;
    return InStyle(DateTime(year, month, day, hourOfDay, minute, second).AddTicks(ticks), style);
  }

  DateTime InStyle(DateTime written, DateStyle style) const {
    if (!offset && style != DateStyle::AssumeUniversal) return written;
    // The smallest and largest dates are not shifted, as an offset could push them out of range.
    const bool isSentinel = written == DateTime::MinValue() || written == DateTime::MaxValue();
    const DateTime utc =
        written.WithKind(DateTimeKind::Utc) - (isSentinel ? TimeSpan() : offset.ValueOrDefault());
    // By now "10:00+02:00" is 08:00 UTC. `None` converts that to local time; `RoundtripKind` does
    // so for a numeric offset but leaves a Z as UTC.
    const bool isLocal = style == DateStyle::None || (style == DateStyle::RoundtripKind && !isZulu);
    return isLocal ? utc.ToLocalTime() : utc;
  }

  // Fields that a pattern lacks keep these values, so "HH:mm" alone gives a time on 1 January of
  // year 1.
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int ticks = 0;
  Optional<bool> isAfternoon;
  Optional<TimeSpan> offset;
  bool isZulu = false;
};

bool Store(Optional<int> value, int& field) {
  if (value) field = *value;
  return value.HasValue();
}

/// Takes one of the names, and gives its number from one.
Optional<int> TakeName(Scanner& scanner, std::span<const std::string> names) {
  for (int i = 0; i < std::ssize(names); ++i) {
    if (scanner.Take(names[i])) return i + 1;
  }
  return {};
}

bool TakeDesignator(Scanner& scanner, const Culture& culture, DateFields& fields) {
  const bool isAfternoon = scanner.Take(culture.pmDesignator);
  if (!isAfternoon && !scanner.Take(culture.amDesignator)) return false;
  fields.isAfternoon = isAfternoon;
  return true;
}

bool TakeZulu(Scanner& scanner, DateFields& fields) {
  if (!scanner.Take("Z") && !scanner.Take("GMT") && !scanner.Take("UTC")) return false;
  fields.offset = TimeSpan::Zero();
  return fields.isZulu = true;
}

/// Takes "+1", "+0100" or "-01:00".
bool TakeOffset(Scanner& scanner, DateFields& fields) {
  // Works on a copy, so that after a failure the sign is still there for `TakePiece` to take as a
  // separator.
  Scanner ahead = scanner;
  const bool isBehind = ahead.Take("-");
  if (!isBehind && !ahead.Take("+")) return false;
  const auto hours = ahead.TakeNumber(1, 2);
  // A colon or further digits call for exactly two digits of minutes; "+1" has neither and gets 0.
  const auto minutes = ahead.Take(":") || ahead.DigitCount() > 0 ? ahead.TakeNumber(2, 2) : 0;
  if (!hours || !minutes || *hours > 14 || *minutes > 59) return false;
  const TimeSpan offset(*hours, *minutes, 0);
  fields.offset = isBehind ? -offset : offset;
  // In "10:00 GMT+2" the offset replaces the zero that GMT stored, and the time no longer counts
  // as Zulu.
  fields.isZulu = false;
  scanner = ahead;
  return true;
}

bool TakeToken(Scanner& scanner, const PatternToken& token, const Culture& culture,
               DateFields& fields) {
  const int count = token.count;
  const auto number = [&](int& field) {
    // One letter takes one or two digits, two letters exactly two.
    return Store(scanner.TakeNumber(std::min(count, 2), 2), field);
  };
  switch (token.letter) {
    case 'y':
      // "yyyy" takes exactly four digits, "yyy" three or four.
      if (count > 2) return Store(scanner.TakeNumber(count, std::max(count, 4)), fields.year);
      return number(fields.year) && Store(FullYear(fields.year), fields.year);
    case 'M':
      if (count <= 2) return number(fields.month);
      return Store(TakeName(scanner, count == 3 ? culture.shortMonthNames : culture.monthNames),
                   fields.month);
    case 'd':
      if (count <= 2) return number(fields.day);
      return TakeName(scanner, count == 3 ? culture.shortDayNames : culture.dayNames).HasValue();
    case 'H':
    case 'h':
      return number(fields.hour);
    case 'm':
      return number(fields.minute);
    case 's':
      return number(fields.second);
    case 'f':
    case 'F':
      return Store(scanner.TakeFraction(token.letter == 'f' ? count : 0, count), fields.ticks);
    case 't':
      return TakeDesignator(scanner, culture, fields);
    case 'z':
      return TakeOffset(scanner, fields);
    case 'K':
      // K may match nothing: a text without a zone still fits.
      if (!TakeZulu(scanner, fields)) TakeOffset(scanner, fields);
      return true;
    case 'Z':
      return TakeZulu(scanner, fields);
    case '/':
      return scanner.Take(culture.dateSeparator);
    case ':':
      return scanner.Take(culture.timeSeparator);
    default:
      return scanner.Take(token.literal);
  }
}

/// Reads the pieces of a date in whatever order they come, then decides which number is which.
class LenientReader {
 public:
  LenientReader(std::string_view text, const Culture& culture)
      : scanner_(text), culture_(culture) {}

  Optional<DateTime> Read(DateStyle style) {
    // Each piece taken uses up at least one character, so the loop ends.
    while (!scanner_.IsAtEnd()) {
      if (!TakePiece()) return {};
    }
    return AssignNumbers() ? fields_.ToDate(style) : std::nullopt;
  }

 private:
  struct Number {
    // The digit count tells "0024", the year 24, from "24", which means 2024.
    int Year() const { return digits > 2 ? value : FullYear(value); }

    int value;
    int digits;
  };

  bool TakePiece() {
    if (const int digits = scanner_.DigitCount(); digits > 0) {
      if (scanner_.Rest().substr(digits).starts_with(':')) return TakeTime();
      if (digits > 4 || numbers_.size() == 3) return false;
      numbers_.push_back({*scanner_.TakeNumber(digits, digits), digits});
      return true;
    }
    // Before a time, "-" separates numbers: in "2024-01-31" it must not start the offset -01.
    if (hasTime_ && TakeOffset(scanner_, fields_)) return true;
    if (TakeNames(culture_) || TakeNames(Culture::Invariant())) return true;
    if (TakeZulu(scanner_, fields_)) return true;
    // T comes after the names, or it would cut into "Tuesday".
    for (const std::string_view separator : {" ", ",", "/", "-", ".", "T"}) {
      if (scanner_.Take(separator)) return true;
    }
    return false;
  }

  bool TakeTime() {
    if (std::exchange(hasTime_, true)) return false;
    if (!Store(scanner_.TakeNumber(1, 2), fields_.hour) || !scanner_.Take(":")) return false;
    if (!Store(scanner_.TakeNumber(1, 2), fields_.minute)) return false;
    if (scanner_.Take(":") && !Store(scanner_.TakeNumber(1, 2), fields_.second)) return false;
    // A third digit, as in "10:305", makes the time invalid.
    if (!scanner_.Take(".")) return scanner_.DigitCount() == 0;
    return Store(scanner_.TakeFraction(1, scanner_.DigitCount()), fields_.ticks);
  }

  // Long names come first, since the short ones are their beginnings.
  bool TakeNames(const Culture& culture) {
    return Store(TakeName(scanner_, culture.monthNames), namedMonth_) ||
           TakeName(scanner_, culture.dayNames) ||
           Store(TakeName(scanner_, culture.shortMonthNames), namedMonth_) ||
           TakeName(scanner_, culture.shortDayNames) ||
           (hasTime_ && TakeDesignator(scanner_, culture, fields_));
  }

  bool AssignNumbers() {
    if (numbers_.size() != (namedMonth_ ? 2 : 3)) return false;
    // A first number of three or more digits is the year, otherwise the last one is: "2024-01-31"
    // against "31/01/2024".
    const bool isYearFirst = numbers_.front().digits > 2;
    const auto year = isYearFirst ? numbers_.begin() : numbers_.end() - 1;
    fields_.year = year->Year();
    numbers_.erase(year);
    const std::string& order = culture_.shortDatePattern;
    // The month must come first from here on, so "31/01" under "dd/MM/yyyy" is swapped, while a
    // date led by its year already has that order. With a named month one number is left, and the
    // swap changes nothing.
    if (!isYearFirst && order.find('d') < order.find('M'))
      std::swap(numbers_.front(), numbers_.back());
    fields_.month = namedMonth_ ? namedMonth_ : numbers_.front().value;
    fields_.day = numbers_.back().value;
    return true;
  }

  Scanner scanner_;
  const Culture& culture_;
  DateFields fields_;
  std::vector<Number> numbers_;
  int namedMonth_ = 0;
  bool hasTime_ = false;
};

DateTime OrThrow(Optional<DateTime> date, std::string_view text) {
  if (!date) throw FormatError(Format("'{0}' is not a valid date.", text));
  return *date;
}

}  // namespace

Optional<DateTime> DateTime::TryParse(std::string_view text, DateStyle style,
                                      const Culture& culture) {
  return LenientReader(Trim(text), culture).Read(style);
}

Optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view format,
                                           DateStyle style, const Culture& culture) {
  // For the wire formats `pattern.culture` is the invariant one, so names are read in English
  // whatever culture is passed.
  const detail::DatePattern pattern(format, culture);
  const auto& tokens = pattern.tokens;
  Scanner scanner(text);
  DateFields fields;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    // Formatting with F drops the point along with a zero fraction, so "ss.FFF" must also read
    // "05".
    const bool mayBeMissing =
        tokens[i].literal == "." && i + 1 < tokens.size() && tokens[i + 1].letter == 'F';
    if (!TakeToken(scanner, tokens[i], *pattern.culture, fields) && !mayBeMissing) return {};
  }
  return scanner.IsAtEnd() ? fields.ToDate(style) : std::nullopt;
}

DateTime DateTime::Parse(std::string_view text, DateStyle style, const Culture& culture) {
  return OrThrow(TryParse(text, style, culture), text);
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view format, DateStyle style,
                              const Culture& culture) {
  return OrThrow(TryParseExact(text, format, style, culture), text);
}

}  // namespace tresk
