/*
 * Keeps pending actions in a list sorted by UTC date, so each update needs to look only at the
 * front. Dates are converted to UTC on the way in, both for scheduling and for removal, because
 * entries are compared by exact instant.
 */
#include "ui/time/scheduler.h"

#include "ui/time/app_clock.h"

namespace tresk::ui {

bool Scheduler::Schedule(DateTime when, const Action<>& action, std::string tag,
                         bool executeIfPast) {
  if (action.IsEmpty()) throw ArgumentNullError("action");
  when = when.ToUniversalTime();
  if (AppClock()->UtcNow() >= when) {
    if (executeIfPast) RunGuarded(action);
    return false;
  }
  const auto later =
      std::ranges::find_if(schedules_, [&](const auto& entry) { return entry.when > when; });
  schedules_.insert(later, {when, std::move(tag), {}})->action.Subscribe(action);
  return true;
}

bool Scheduler::In(TimeSpan time, const Action<>& action, std::string tag, bool executeIfPast) {
  return Schedule(AppClock()->UtcNow() + time, action, std::move(tag), executeIfPast);
}

int Scheduler::Unschedule(std::string_view tag, Optional<DateTime> when) {
  // Untagged entries all carry the empty tag, so matching it would remove every one of them.
  if (tag.empty()) return 0;
  return RemoveWhere(when, [&](const ScheduleData& entry) { return entry.tag == tag; });
}

int Scheduler::RemoveWhere(Optional<DateTime> when,
                           const std::function<bool(ScheduleData&)>& matches) {
  if (when) when = when->ToUniversalTime();
  return static_cast<int>(schedules_.remove_if(
      [&](ScheduleData& entry) { return (!when || entry.when == *when) && matches(entry); }));
}

void Scheduler::Update() {
  if (schedules_.empty()) return;
  // One reading of the clock serves the whole pass, so entries that come due while the actions run
  // wait for the next update.
  const DateTime now = AppClock()->UtcNow();
  while (!schedules_.empty() && schedules_.front().when <= now) {
    // It leaves the list first, since its action may schedule and unschedule.
    const Event<> action = std::move(schedules_.front().action);
    schedules_.pop_front();
    action.RaiseGuarded();
  }
}

}  // namespace tresk::ui
