/*
 * Parses the two texts of a range each time they are asked for and compares them as UTC instants,
 * so texts with different zones can be mixed. Nothing is cached, so a changed text counts at once.
 */
#include "ui/time/date_range.h"

#include "platform/base/archive.h"
#include "platform/base/numbers.h"
#include "ui/format/string_extensions.h"

namespace tresk::ui {

void DateRange::Fields(Archive& field) {
  field("start", start);
  field("end", end);
}

DateTime DateRange::Start() const { return StringExtensions::ParseDateTime(start); }
DateTime DateRange::End() const { return StringExtensions::ParseDateTime(end); }

bool DateRange::IsActive(DateTime now) const {
  now = now.ToUniversalTime();
  // `IsValid` checks only that both texts are there. An unreadable start reads as the earliest
  // date and leaves the range open at the beginning, while an unreadable end makes it long over.
  return IsValid() && Start().ToUniversalTime() <= now && now <= End().ToUniversalTime();
}

bool DateRange::InRange(DateTime date) const {
  return IsActive(date) && date.ToUniversalTime() < End().ToUniversalTime();
}

bool DateRange::InRangeInclusive(const DateRange& dateRange) const {
  return IsValid() && Start().ToUniversalTime() >= dateRange.Start().ToUniversalTime() &&
         End().ToUniversalTime() <= dateRange.End().ToUniversalTime();
}

DateTime DateTimeExtensions::ParseStringToDate(std::string_view value) {
  // The exact forms go first, so that an ISO date is taken as UTC before the culture's looser
  // parse can read it otherwise.
  for (const std::string_view format :
       {"yyyy-MM-dd'T'HH:mm:ss.fffZ", "yyyy-MM-dd'T'HH:mmZ", "O", "yyyy-MM-dd"}) {
    if (const auto date = DateTime::TryParseExact(value, format, DateStyle::AssumeUniversal)) {
      return *date;
    }
  }
  if (const auto date = DateTime::TryParse(value, DateStyle::None, Culture::Current()))
    return *date;
  const Optional<int> seconds = TryParseInt(value);
  return seconds ? ParseEpochToDate(*seconds) : DateTime::MinValue();
}

DateTime LastDayOf(DateTime end) {
  const TimeSpan second = TimeSpan::FromSeconds(1);
  // An end of 1 May 00:00:00 becomes 30 April 23:59:59. The test keeps an end within the first
  // second of the earliest date from going below it.
  return end - DateTime::MinValue() > second ? end - second : end;
}

}  // namespace tresk::ui
