#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/archive.h"
#include "platform/base/date_time.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "platform/base/ordered_map.h"
#include "server/core/server_builder.h"

namespace tresk::server::calendar {

/// A span of time that holds its start and not its end.
struct Window {
  bool Contains(DateTime moment) const { return start <= moment && moment < end; }

  DateTime start;
  DateTime end;
};

/// A `DateRange` of the client: {"start", "end"} as texts of UTC.
Json WindowJson(const Window& window);

/// When a feature's instances are settled.
enum class SettleAt {
  /// The later of the two windows' ends: the instance is neither played nor shown after it.
  kLaterEnd,
  /// The end of the active window: what is shown after it is the round's result, while nothing of
  /// it can be played.
  kActiveEnd,
};

/// One round of a live event: its id, and when it is shown and played.
struct Instance {
  /// When it is over and can be settled.
  DateTime End(SettleAt at) const {
    return at == SettleAt::kActiveEnd ? active.end : std::max(visible.end, active.end);
  }

  std::string id;
  Window visible;
  Window active;
  /// The schedule's, or the one of its cycle that falls to this period.
  std::string customData;
};

/// The offsets of a window from the start of each period, as "3d12h" to "7d12h"; a monthly
/// period's window may open before its start ("-5d").
struct Offsets {
  void Fields(Archive& field);

  std::string start;
  std::string end;
};

/// How a live event recurs: every `period` from `anchor`, shown and played in its two windows.
/// A `period` of "month" recurs by calendar month instead: the anchor's month is the first, and
/// each period starts on the day `periodStart` names ("lastSaturday") at the anchor's time of day.
/// Each feature reads it from a server-only object of its own (`UseCalendar`), since one C++ type
/// holds one configuration record.
struct Schedule {
  void Fields(Archive& field);
  /// Throws FormatError for a schedule that cannot recur.
  void Validate() const;

  /// The instance of the n-th period after the anchor; n may be negative.
  Instance At(int64_t n) const;
  /// The instance visible at that moment, or none.
  Optional<Instance> VisibleAt(DateTime moment) const;
  /// The instance active at that moment, or none.
  Optional<Instance> ActiveAt(DateTime moment) const;
  /// The instances whose visible window has not ended at that moment, the earliest first.
  List<Instance> Upcoming(DateTime moment, int count) const;

  std::string eventType;
  std::string idPrefix;
  std::string customData;
  /// When given, the periods take these in turn in place of `customData`, the anchor's first.
  List<std::string> customDataCycle;
  DateTime anchor;
  /// A span of a day or more ("7d"), or "month".
  std::string period;
  /// For a monthly period: "last" and a day of the week, in English ("lastSaturday").
  std::string periodStart;
  Offsets visible;
  Offsets active;
  bool enabled = true;
};

/// Reads "7d", "3d12h", "90m" or "0"; none for anything else.
Optional<TimeSpan> ParseOffset(std::string_view text);

/// The features that keep a schedule, by event type: `UseCalendar` adds to it.
struct Calendar {
  struct Feature {
    std::function<const Schedule&(Call&)> schedule;
    /// Closes one ended instance for every player who took part, through `Player(call, userId)`:
    /// it may run in a timer's call, which has no caller.
    std::function<void(Call&, const Instance&)> settle;
    SettleAt settleAt = SettleAt::kLaterEnd;
  };

  OrderedMap<std::string, Feature> features;
};

/// Declares the feature's schedule, the server-only object "schedule" named after its event type,
/// read as `S` (a type of the feature's own, derived from `Schedule`), and how and when its
/// instances end.
template <class S>
void UseCalendar(ServerBuilder& server, std::string_view eventType,
                 std::function<void(Call&, const Instance&)> settle,
                 SettleAt settleAt = SettleAt::kLaterEnd) {
  server.Config<S>("schedule", eventType);
  server.Use<Calendar>().features.Add(
      eventType, {.schedule = [](Call& call) -> const Schedule& { return call.Config<S>(); },
                  .settle = std::move(settle),
                  .settleAt = settleAt});
}

/// The feature's schedule. Throws NotFound for a feature without one.
const Schedule& ScheduleOf(Call& call, std::string_view eventType);

/// The instance active now that has not been settled, if the schedule is enabled. A settled
/// instance stays closed whatever the clock says later.
Optional<Instance> ActiveNow(Call& call, std::string_view eventType);
/// The same for the visible window; an instance settled at its active end stays visible, ended,
/// for the rest of its visible window.
Optional<Instance> VisibleNow(Call& call, std::string_view eventType);
/// Whether that instance has been closed.
bool IsSettled(Call& call, std::string_view eventType, std::string_view instanceId);
/// Notes that a player has taken part in the instance, so that it is settled once it ends. A
/// feature calls it before it keeps any state of the instance.
void Open(Call& call, std::string_view eventType, const Instance& instance);

/// Closes each opened instance of the feature that has ended, once, the oldest first, and records
/// it. The feature's calls and hooks call it before they read their state, and a timer every
/// minute for all features.
void Settle(Call& call, std::string_view eventType);
/// `ActiveNow` once the instances that have ended are settled, as a call that plays the round
/// asks for it.
Optional<Instance> PlayedNow(Call& call, std::string_view eventType);
/// `VisibleNow` once the instances that have ended are settled.
Optional<Instance> ShownNow(Call& call, std::string_view eventType);

/// The records of settled instances, the timer, and the list of events at open-app.
void InstallCalendar(ServerBuilder& server);

}  // namespace tresk::server::calendar
