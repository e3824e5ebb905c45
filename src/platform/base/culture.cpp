/*
 * Builds cultures: the invariant one from English names and the defaults of `Culture`, the others
 * from ICU's locale data. `Named` reads the symbols and names, then has ICU's date formats
 * respelled in the pattern letters that `DateTime` uses. The current culture is one shared value,
 * which starts as the invariant one and lasts until `SetCurrent` replaces it.
 */
#include "platform/base/culture.h"

#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>
#include <unicode/smpdtfmt.h>

#include <algorithm>
#include <memory>

#include "platform/base/date_pattern.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/static.h"
#include "platform/base/text.h"

namespace tresk {
namespace {

const Static<Culture> current([] { return Culture::Invariant(); });

Culture MakeInvariant() {
  Culture culture;
  culture.monthNames = {"January", "February", "March",     "April",   "May",      "June",
                        "July",    "August",   "September", "October", "November", "December"};
  culture.dayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  // Three bytes are three letters here, since the English names are ASCII: "September" gives
  // "Sep".
  const auto shorten = [](const std::string& name) { return name.substr(0, 3); };
  std::ranges::transform(culture.monthNames, culture.shortMonthNames.begin(), shorten);
  std::ranges::transform(culture.dayNames, culture.shortDayNames.begin(), shorten);
  return culture;
}

// Few fonts have the narrow blanks of the locale data.
std::string FromIcu(const icu::UnicodeString& units) {
  std::string text;
  return Replace(Replace(units.toUTF8String(text), "\u202F", " "), "\u00A0", " ");
}

template <std::size_t N>
void CopyNames(const icu::UnicodeString* names, std::array<std::string, N>& into) {
  std::transform(names, names + N, into.begin(), FromIcu);
}

/// Respells one of ICU's date patterns as one of `DateTime`'s.
std::string PatternOf(icu::DateFormat* newFormat) {
  const std::unique_ptr<icu::DateFormat> format(newFormat);
  icu::UnicodeString source;
  dynamic_cast<icu::SimpleDateFormat&>(*format).toPattern(source);
  std::string pattern;
  for (const auto& [letter, count, literal] : detail::ReadPattern(FromIcu(source), "yMdEHhmsaB")) {
    if (!letter) {
      // A lone symbol such as "/" stays bare, so that it can stand for the culture's separator.
      // The rest is quoted, like the " de " in "d 'de' MMMM", lest its letters be read as fields.
      pattern += literal.size() > 1 || IsLetter(literal[0]) ? "'" + literal + "'" : literal;
    } else if (letter == 'y') {
      // Any count of y becomes four, so "M/d/yy" gives "M/d/yyyy".
      pattern += "yyyy";
    } else if (letter == 'a' || letter == 'B') {
      pattern += "tt";
    } else {
      // ICU writes the weekday as E where `DateTime` has three or more d: "EEEE" becomes "dddd".
      pattern.append(count, letter == 'E' ? 'd' : letter);
    }
  }
  return pattern;
}

void ReadPatterns(const icu::Locale& locale, Culture& culture) {
  using icu::DateFormat;
  culture.shortDatePattern = PatternOf(DateFormat::createDateInstance(DateFormat::kShort, locale));
  culture.longDatePattern = PatternOf(DateFormat::createDateInstance(DateFormat::kFull, locale));
  culture.shortTimePattern = PatternOf(DateFormat::createTimeInstance(DateFormat::kShort, locale));
  culture.longTimePattern = PatternOf(DateFormat::createTimeInstance(DateFormat::kMedium, locale));
  // Needs the short date pattern set above. The first of these symbols is the separator, "." for
  // "dd.MM.yyyy"; without one the default "/" stays.
  const auto separator = culture.shortDatePattern.find_first_of("/.-");
  if (separator != std::string::npos) culture.dateSeparator = culture.shortDatePattern[separator];
}

void ReadSymbols(const icu::Locale& locale, Culture& culture) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::DecimalFormatSymbols numbers(locale, status);
  const icu::DateFormatSymbols dates(locale, status);
  // ICU calls do nothing once the status holds a failure, so one check covers both objects.
  if (U_FAILURE(status)) throw NotSupportedError("The locale data is missing.");
  culture.decimalSeparator = FromIcu(numbers.getSymbol(numbers.kDecimalSeparatorSymbol));
  culture.groupSeparator = FromIcu(numbers.getSymbol(numbers.kGroupingSeparatorSymbol));
  int count = 0;
  CopyNames(dates.getMonths(count), culture.monthNames);
  CopyNames(dates.getShortMonths(count), culture.shortMonthNames);
  // ICU numbers the weekdays from `UCAL_SUNDAY`, which is 1, and leaves entry 0 empty; the offset
  // skips it.
  CopyNames(dates.getWeekdays(count) + UCAL_SUNDAY, culture.dayNames);
  CopyNames(dates.getShortWeekdays(count) + UCAL_SUNDAY, culture.shortDayNames);
  culture.amDesignator = FromIcu(dates.getAmPmStrings(count)[0]);
  culture.pmDesignator = FromIcu(dates.getAmPmStrings(count)[1]);
}

}  // namespace

const Culture& Culture::Invariant() {
  static const Culture invariant = MakeInvariant();
  return invariant;
}

const Culture& Culture::Current() { return *current; }

void Culture::SetCurrent(Culture culture) { *current = std::move(culture); }

Culture Culture::Named(std::string_view name) {
  if (name.empty()) return Invariant();
  Culture culture;
  culture.name = name;
  // Without the keyword, a locale such as "th-TH" would bring the patterns of its own calendar,
  // whose years differ from those of `DateTime`.
  const icu::Locale locale(culture.name.c_str(), nullptr, nullptr, "calendar=gregorian");
  // ICU also builds a locale for a language it does not know; the empty three-letter code gives
  // that away.
  if (locale.isBogus() || *locale.getISO3Language() == '\0') {
    throw ArgumentError(Format("The culture '{0}' is not supported.", name), "name");
  }
  ReadSymbols(locale, culture);
  ReadPatterns(locale, culture);
  return culture;
}

}  // namespace tresk
