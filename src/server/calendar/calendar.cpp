/*
 * Turns repeating schedules into dated instances with a visible and an active window, and settles
 * each opened instance after its end. A schedule numbers its periods from the anchor:
 * LastStartedBy finds the number for a moment, and Schedule::At builds the instance of that
 * number. Instances are computed on demand; only those passed to Open get a row, which Settle
 * later hands to the feature's handler and marks. Settling runs every minute, and also before
 * PlayedNow and ShownNow answer.
 */
#include "server/calendar/calendar.h"

#include <charconv>

#include "platform/base/format.h"
#include "server/open_app/open_app.h"

namespace tresk::server::calendar {
namespace {

constexpr int kListedInstances = 3;

// Rounds down where C++ division rounds towards zero, so moments before the anchor get the right
// period. For -1 and 12 the quotient is 0, and 0 * 12 is above -1, so the result is -1. The
// divisor has to be positive.
int64_t FloorDivide(int64_t value, int64_t divisor) {
  const int64_t quotient = value / divisor;
  return quotient * divisor > value ? quotient - 1 : quotient;
}

/// A window's offset: a monthly period's window may open before the period starts ("-5d").
TimeSpan OffsetOf(std::string_view text) {
  const bool before = text.starts_with('-');
  // Only one leading minus is taken off. ParseOffset refuses negative counts, so "--5d" is an
  // error.
  const auto offset = ParseOffset(before ? text.substr(1) : text);
  if (!offset) throw FormatError(Format("\"{0}\" is not an offset such as \"3d12h\"", text));
  return before ? -*offset : *offset;
}

bool IsMonthly(const Schedule& schedule) { return schedule.period == "month"; }

/// The day of the week of "lastSaturday".
Optional<DayOfWeek> LastWeekdayOf(std::string_view text) {
  constexpr std::string_view kLast = "last";
  if (!text.starts_with(kLast)) return {};
  return TryParseEnum<DayOfWeek>(text.substr(kLast.size()));
}

TimeSpan FixedPeriodOf(const Schedule& schedule) {
  const auto period = ParseOffset(schedule.period);
  if (!period) throw FormatError(Format("\"{0}\" is not a period", schedule.period));
  return *period;
}

/// The start of the n-th period after the anchor's.
DateTime StartOf(const Schedule& schedule, int64_t n) {
  if (!IsMonthly(schedule)) {
    // A fixed period is a plain multiple of its length, so n may be negative for periods before
    // the anchor.
    return schedule.anchor + TimeSpan::FromTicks(FixedPeriodOf(schedule).Ticks() * n);
  }
  // Months are counted from year 0 with January as 0. An anchor in March and n = 11 give 2 + 11 =
  // 13 months past the start of the anchor's year, which is February of the next year.
  const int64_t months = schedule.anchor.Year() * 12LL + schedule.anchor.Month() - 1 + n;
  const auto year = static_cast<int>(FloorDivide(months, 12));
  const auto month = static_cast<int>(months - year * 12LL) + 1;
  const DateTime last(year, month, DateTime::DaysInMonth(year, month), 0, 0, 0, DateTimeKind::Utc);
  // Days to go back from the month's last day to the wanted weekday, 0 to 6. If the month ends on
  // a Tuesday and Saturday is wanted, (2 - 6 + 7) % 7 is 3. The weekday is dereferenced unchecked,
  // since Validate has refused a schedule without one.
  const int back = (static_cast<int>(last.DayOfWeek()) -
                    static_cast<int>(*LastWeekdayOf(schedule.periodStart)) + 7) %
                   7;
  // Only the anchor's month and time of day count for a monthly period, so its first period need
  // not start on the anchor's own day.
  return last - TimeSpan::FromDays(back) + schedule.anchor.TimeOfDay();
}

/// The last period whose start, moved by the offset, is not after the moment.
int64_t LastStartedBy(const Schedule& schedule, DateTime moment, TimeSpan offset) {
  // Moving the moment back by the offset is the same as moving every period start forward by it,
  // so one search serves the start and the end of a window.
  const DateTime shifted = moment - offset;
  if (!IsMonthly(schedule)) {
    return FloorDivide((shifted - schedule.anchor).Ticks(), FixedPeriodOf(schedule).Ticks());
  }
  // A monthly period starts in its month's last week: its month is the guess, a step off at most.
  int64_t n =
      (shifted.Year() - schedule.anchor.Year()) * 12LL + shifted.Month() - schedule.anchor.Month();
  while (StartOf(schedule, n) > shifted) --n;
  while (StartOf(schedule, n + 1) <= shifted) ++n;
  return n;
}

/// A window lasts at most the shortest period, so that two never overlap, and opens at most that
/// long before its period starts.
void CheckWindow(const Offsets& window, TimeSpan shortest, TimeSpan earliest,
                 std::string_view name) {
  const TimeSpan start = OffsetOf(window.start);
  const TimeSpan end = OffsetOf(window.end);
  // With a fixed period of 7 days, "0" to "7d" and "1d" to "8d" pass, while "0" to "8d" is
  // refused. An empty or reversed window is refused too.
  if (start < earliest || end <= start || end - start > shortest) {
    throw FormatError(Format("The {0} window must be a span of at most one period", name));
  }
}

Window WindowOf(DateTime periodStart, const Offsets& offsets) {
  return {periodStart + OffsetOf(offsets.start), periodStart + OffsetOf(offsets.end)};
}

/// The period in which a window that contains the moment would have started.
int64_t PeriodOf(const Schedule& schedule, DateTime moment, const Offsets& offsets) {
  return LastStartedBy(schedule, moment, OffsetOf(offsets.start));
}

// The column numbers follow the SELECT in Settle and have to change with it. The row holds no
// custom data, which is left for Settle to fill in.
Instance Read(const Row& row) {
  const auto at = [&](int column) {
    return DateTime::FromTicks(row[column].Int(), DateTimeKind::Utc);
  };
  return {.id = row[0].Text(), .visible = {at(1), at(2)}, .active = {at(3), at(4)}};
}

Json EventOf(const Schedule& schedule, const Instance& instance) {
  return Json::Object({{"eventType", schedule.eventType},
                       {"eventId", instance.id},
                       {"customData", instance.customData},
                       {"visible", WindowJson(instance.visible)},
                       {"active", WindowJson(instance.active)},
                       {"enabled", schedule.enabled}});
}

/// Per enabled schedule, the instance visible now and the next two, so that the client hands
/// each over at its start without asking again.
void ListEvents(Call& call, Json& answer) {
  Json events = Json::Array();
  for (const auto& [eventType, feature] : call.Use<Calendar>().features) {
    const Schedule& schedule = feature.schedule(call);
    if (!schedule.enabled) continue;
    auto upcoming = schedule.Upcoming(call.Now(), kListedInstances);
    // Upcoming starts with the first window that has not ended. If that one is not open yet,
    // nothing is visible now, and dropping the third leaves just the next two.
    if (!upcoming.IsEmpty() && !upcoming[0].visible.Contains(call.Now())) upcoming.RemoveLast();
    for (const Instance& instance : upcoming) {
      // An instance settled at its active end stays listed, so that its result can still be seen;
      // with the other setting, a settled one disappears.
      if (feature.settleAt == SettleAt::kActiveEnd || !IsSettled(call, eventType, instance.id)) {
        events.Add(EventOf(schedule, instance));
      }
    }
  }
  answer.Set("unifiedSpecialEvents", events);
}

/// The same list as open-app's, for a game left open past the last round that it listed.
Json GetEvents(Call& call, const Json&) {
  Json answer = Json::Object();
  ListEvents(call, answer);
  return answer;
}

// Settles instances whose players do not come back, as the other calls to Settle here wait for a
// request about the event type.
void SettleAll(Call& call) {
  for (const std::string& eventType : call.Use<Calendar>().features.Keys()) Settle(call, eventType);
}

}  // namespace

Json WindowJson(const Window& window) {
  return Json::Object({{"start", window.start.ToString("O")}, {"end", window.end.ToString("O")}});
}

void Offsets::Fields(Archive& field) {
  field("start", start);
  field("end", end);
}

void Schedule::Fields(Archive& field) {
  field("eventType", eventType);
  field("idPrefix", idPrefix);
  field("customData", customData);
  field("customDataCycle", customDataCycle);
  field("anchor", anchor);
  field("period", period);
  field("periodStart", periodStart);
  field("visible", visible);
  field("active", active);
  field("enabled", enabled);
}

void Schedule::Validate() const {
  if (eventType.empty() || idPrefix.empty()) throw FormatError("A schedule needs its event type");
  if (anchor.Kind() != DateTimeKind::Utc) throw FormatError("The anchor must be a time of UTC");
  TimeSpan shortest = TimeSpan::FromDays(28);  // from one month's last Saturday to the next's
  TimeSpan earliest = -shortest;
  // The monthly case has to be told apart first: "month" is not an offset, so FixedPeriodOf would
  // throw on it.
  if (IsMonthly(*this)) {
    if (!LastWeekdayOf(periodStart)) {
      throw FormatError("A monthly period starts on a day such as \"lastSaturday\"");
    }
  } else {
    if (!periodStart.empty()) throw FormatError("Only a monthly period has a start day");
    shortest = FixedPeriodOf(*this);
    // Zero here means that a window of a fixed period cannot open before its period, as a monthly
    // one can.
    earliest = TimeSpan::Zero();
    // An instance's id holds only the date of its active start. Two periods that start on one day
    // would share an id, and so one row.
    if (shortest < TimeSpan::FromDays(1)) throw FormatError("The period must be a day or more");
  }
  CheckWindow(visible, shortest, earliest, "visible");
  CheckWindow(active, shortest, earliest, "active");
}

Instance Schedule::At(int64_t n) const {
  const DateTime start = StartOf(*this, n);
  Instance instance{.visible = WindowOf(start, visible), .active = WindowOf(start, active)};
  // This id is the key of the stored row. Changing the prefix or the date of the active start
  // makes a new instance that knows nothing of the old one's settlement.
  instance.id = idPrefix + "_" + instance.active.start.ToString("yyyyMMdd");
  if (customDataCycle.IsEmpty()) {
    instance.customData = customData;
  } else {
    const int64_t size = customDataCycle.Count();
    // The second modulo handles periods before the anchor: with three entries, n = -1 gives -1,
    // then 2, which is the last entry.
    instance.customData = customDataCycle[static_cast<int>(((n % size) + size) % size)];
  }
  return instance;
}

Optional<Instance> Schedule::VisibleAt(DateTime moment) const {
  Instance instance = At(PeriodOf(*this, moment, visible));
  if (!instance.visible.Contains(moment)) return {};
  return instance;
}

// Searches by the active window's own offset, as it can start at another time than the visible
// one.
Optional<Instance> Schedule::ActiveAt(DateTime moment) const {
  Instance instance = At(PeriodOf(*this, moment, active));
  if (!instance.active.Contains(moment)) return {};
  return instance;
}

List<Instance> Schedule::Upcoming(DateTime moment, int count) const {
  // The first period whose visible window ends after the moment.
  const int64_t first = LastStartedBy(*this, moment, OffsetOf(visible.end)) + 1;
  List<Instance> instances;
  for (int64_t n = first; instances.Count() < count; ++n) instances.Add(At(n));
  return instances;
}

// Adds up pairs of a number and a unit: "3d12h" gives 72 hours, then 12 more, 84 in all. Only "0"
// may stand without a unit. Empty text, an unknown unit, a negative count or one above 100,000
// gives no value.
Optional<TimeSpan> ParseOffset(std::string_view text) {
  if (text == "0") return TimeSpan::Zero();
  TimeSpan total;
  bool any = false;
  while (!text.empty()) {
    int64_t count = 0;
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // A number at the very end has no unit after it, and this has to be tested before the unit is
    // read through `rest`.
    if (error != std::errc() || rest == text.data() + text.size() || count < 0 || count > 100'000) {
      return {};
    }
    const char unit = *rest;
    const TimeSpan one = unit == 'd'   ? TimeSpan::FromDays(1)
                         : unit == 'h' ? TimeSpan::FromHours(1)
                         : unit == 'm' ? TimeSpan::FromMinutes(1)
                                       : TimeSpan::Zero();
    // Zero stands for an unknown unit here. A count of zero, as in "0d", is still accepted.
    if (one == TimeSpan::Zero()) return {};
    total += TimeSpan::FromTicks(one.Ticks() * count);
    any = true;
    text.remove_prefix(static_cast<size_t>(rest - text.data()) + 1);
  }
  if (!any) return {};
  return total;
}

const Schedule& ScheduleOf(Call& call, std::string_view eventType) {
  const auto* feature = call.Use<Calendar>().features.Find(eventType);
  if (!feature) throw NotFound(Format("No schedule of \"{0}\"", eventType));
  return feature->schedule(call);
}

Optional<Instance> ActiveNow(Call& call, std::string_view eventType) {
  const Schedule& schedule = ScheduleOf(call, eventType);
  if (!schedule.enabled) return {};
  auto instance = schedule.ActiveAt(call.Now());
  // A settled instance stays closed to play even if the schedule has since been changed to give it
  // a later end.
  if (instance && IsSettled(call, eventType, instance->id)) return {};
  return instance;
}

Optional<Instance> VisibleNow(Call& call, std::string_view eventType) {
  const auto* feature = call.Use<Calendar>().features.Find(eventType);
  if (!feature) throw NotFound(Format("No schedule of \"{0}\"", eventType));
  const Schedule& schedule = feature->schedule(call);
  if (!schedule.enabled) return {};
  auto instance = schedule.VisibleAt(call.Now());
  // What is settled at its active end is shown ended; the rest is not shown again.
  if (instance && feature->settleAt == SettleAt::kLaterEnd &&
      IsSettled(call, eventType, instance->id)) {
    return {};
  }
  return instance;
}

// Settling comes first, so the results of an ended round are in place before the caller sees the
// next one.
Optional<Instance> PlayedNow(Call& call, std::string_view eventType) {
  Settle(call, eventType);
  return ActiveNow(call, eventType);
}

Optional<Instance> ShownNow(Call& call, std::string_view eventType) {
  Settle(call, eventType);
  return VisibleNow(call, eventType);
}

bool IsSettled(Call& call, std::string_view eventType, std::string_view instanceId) {
  return call.Db()
      .QueryRow(
          "SELECT 1 FROM calendar_instances "
          "WHERE event_type = ? AND instance_id = ? AND settled_at IS NOT NULL",
          eventType, instanceId)
      .HasValue();
}

// The first call fixes the windows and the end; later calls for the same instance are ignored, so
// a change of the schedule does not move a round already opened. An instance that is never opened
// has no row and is never settled.
void Open(Call& call, std::string_view eventType, const Instance& instance) {
  const auto* feature = call.Use<Calendar>().features.Find(eventType);
  if (!feature) throw NotFound(Format("No schedule of \"{0}\"", eventType));
  call.Db().Execute(
      "INSERT OR IGNORE INTO calendar_instances(event_type, instance_id, visible_start, "
      "visible_end, active_start, active_end, ends_at) VALUES(?, ?, ?, ?, ?, ?, ?)",
      eventType, instance.id, instance.visible.start.Ticks(), instance.visible.end.Ticks(),
      instance.active.start.Ticks(), instance.active.end.Ticks(),
      instance.End(feature->settleAt).Ticks());
}

void Settle(Call& call, std::string_view eventType) {
  const auto* feature = call.Use<Calendar>().features.Find(eventType);
  if (!feature) throw NotFound(Format("No schedule of \"{0}\"", eventType));
  for (const Row& row : call.Db().Query(
           "SELECT instance_id, visible_start, visible_end, active_start, active_end "
           "FROM calendar_instances WHERE event_type = ? AND settled_at IS NULL AND ends_at <= ? "
           "ORDER BY ends_at, instance_id",
           eventType, call.Now().Ticks())) {
    Instance instance = Read(row);
    // The record keeps the windows; the period's data comes from the schedule.
    if (const auto scheduled = feature->schedule(call).VisibleAt(instance.visible.start);
        scheduled && scheduled->id == instance.id) {
      instance.customData = scheduled->customData;
    }
    // The mark follows the handler, so if the handler throws, the instance stays unsettled and is
    // taken up again. Until then IsSettled is false for it, so a handler must not call PlayedNow
    // or ShownNow for its own event type: Settle would start on the same row again.
    feature->settle(call, instance);
    call.Db().Execute(
        "UPDATE calendar_instances SET settled_at = ? WHERE event_type = ? AND instance_id = ?",
        call.Now().Ticks(), eventType, instance.id);
  }
}

void InstallCalendar(ServerBuilder& server) {
  server.Schema("calendar", {R"(
    CREATE TABLE calendar_instances(
      event_type TEXT NOT NULL,
      instance_id TEXT NOT NULL,
      visible_start INTEGER NOT NULL,
      visible_end INTEGER NOT NULL,
      active_start INTEGER NOT NULL,
      active_end INTEGER NOT NULL,
      ends_at INTEGER NOT NULL,
      settled_at INTEGER,
      PRIMARY KEY(event_type, instance_id)) WITHOUT ROWID)"});
  // The event list is added to the open-app answer through this hook, and GetEvents gives the same
  // list on request.
  server.Use<OpenAppHooks>().opened.push_back(ListEvents);
  server.Rpc("UnifiedSpecialEvents_Get", GetEvents);
  server.Every(TimeSpan::FromMinutes(1), SettleAll);
}

}  // namespace tresk::server::calendar
