/*
 * Reads popup descriptions from an archive and picks those whose date range, time of day and
 * weekday all admit a given moment.
 */
#include "navigation/remote_popups/popup_data.h"

namespace tresk::navigation {

void TimeInterval::Fields(Archive& field) {
  field("from", from);
  field("to", to);
}

bool TimeInterval::Contains(TimeSpan timeOfDay) const {
  const auto start = TimeSpan::TryParse(from);
  const auto end = TimeSpan::TryParse(to);
  if (!start || !end) return false;
  // From 22:00 to 06:00 the end is the smaller, so 23:00 passes the first test and 05:00 the
  // second, while 06:00 is already out. Equal ends admit nothing.
  const bool crossesMidnight = *end < *start;
  return crossesMidnight ? timeOfDay >= *start || timeOfDay < *end
                         : timeOfDay >= *start && timeOfDay < *end;
}

void Interval::Fields(Archive& field) {
  field("from", from);
  field("to", to);
  field("time", time);
  field("weekDays", weekDays);
}

Optional<Interval::Range> Interval::Deconstruct() const {
  const auto start = DateTime::TryParse(from, DateStyle::AdjustToUniversal);
  const auto end = DateTime::TryParse(to, DateStyle::AdjustToUniversal);
  // An unreadable or reversed range gives no result, and Contains then refuses every moment.
  if (!start || !end || *start >= *end) return {};
  return Range{*start, *end};
}

bool Interval::Contains(DateTime ts) const {
  static constexpr const char* kWeekDays[] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
  const auto range = Deconstruct();
  if (!range || ts < range->start || ts >= range->end) return false;
  if (!time.IsEmpty() && !time.First().Contains(ts.TimeOfDay())) return false;
  // The names start with Sunday to match DayOfWeek, where Sunday is 0. An empty list admits every
  // day.
  return weekDays.IsEmpty() || weekDays.Contains(kWeekDays[static_cast<int>(ts.DayOfWeek())]);
}

void PopupData::Button::Fields(Archive& field) {
  field("key", key);
  field("text", text);
  field("timeout", timeout);
  field("action", action);
}

void PopupData::Fields(Archive& field) {
  field("name", name);
  field("type", type);
  field("title", title);
  field("text", text);
  field("active", active);
  field("buttons", buttons);
}

List<PopupData> Active(const List<PopupData>& popups, DateTime now) {
  return popups.Where([&](const PopupData& popup) { return popup.active.Contains(now); });
}

}  // namespace tresk::navigation
