/*
 * Reads and writes periods whose bounds are kept as text, and parses a bound only when it is asked
 * for. The parsed dates are cached, and `Fields` resets them after reading so that new text is not
 * answered with old dates.
 */
#include "backend/records/date_range.h"

#include "platform/base/archive.h"

namespace tresk::backend {
namespace {

DateTime ParseOnce(const std::string& text, DateTime& parsed) {
  // The earliest date doubles as the mark for "not parsed yet", so a text that yields it is parsed
  // again at each call.
  if (parsed == DateTime::MinValue()) parsed = DateRange::ParseStringToDate(text);
  return parsed;
}

}  // namespace

DateTime DateRange::ParseStringToDate(std::string_view value) {
  for (const auto* format : {"O", "yyyy-MM-dd"}) {
    if (const auto date = DateTime::TryParseExact(value, format)) return *date;
  }
  return DateTime::TryParse(value, DateStyle::None, Culture::Current()).ValueOrDefault();
}

void DateRange::Fields(Archive& field) {
  field("start", start);
  field("end", end);
  if (field.IsReading()) start_ = end_ = DateTime::MinValue();
}

DateTime DateRange::Start() const { return ParseOnce(start, start_); }
DateTime DateRange::End() const { return ParseOnce(end, end_); }

bool DateRange::IsActive(DateTime utcNow) const {
  if (start.empty() && end.empty()) return true;
  // An end given as a day alone, such as "2024-03-05", is the midnight that begins that day.
  return Start().ToUniversalTime() <= utcNow && utcNow <= End().ToUniversalTime();
}

void TimeWindowPhase::Fields(Archive& field) {
  DateRange::Fields(field);
  field("id", id);
}

void TimeWindow::Fields(Archive& field) {
  DateRange::Fields(field);
  field("phases", phases);
}

}  // namespace tresk::backend
