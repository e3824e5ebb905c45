#pragma once

#include <functional>
#include <list>
#include <string>

#include "platform/base/date_time.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tresk::ui {

/// Runs actions at dates of the game's clock, in date order: `ServiceLocator::Scheduler()`.
/// Nothing is saved, and an action whose owner is destroyed is skipped.
class Scheduler : public Component {
 public:
  /// False for a date that has come: the action is then dropped, or run now with `executeIfPast`.
  bool Schedule(DateTime when, const Action<>& action, std::string tag, bool executeIfPast);
  bool At(DateTime when, const Action<>& action, std::string tag = {}, bool executeIfPast = false) {
    return Schedule(when, action, std::move(tag), executeIfPast);
  }
  bool In(TimeSpan time, const Action<>& action, std::string tag = {}, bool executeIfPast = false);

  /// These remove the entries of a tag or a method, at one date or at all, and count them.
  int Unschedule(std::string_view tag, Optional<DateTime> when = {});
  template <class Method>
    requires std::is_member_function_pointer_v<Method>
  int Unschedule(const Owner& owner, Method method, Optional<DateTime> when = {}) {
    return RemoveWhere(when, [&](ScheduleData& entry) {
      if (!entry.action.HasSubscribers()) return false;
      entry.action.Unsubscribe(owner, method);
      return !entry.action.HasSubscribers();
    });
  }

  void Update() override;

 private:
  struct ScheduleData {
    DateTime when;
    std::string tag;
    /// Of one subscriber: an event can tell its callbacks apart by owner and method.
    Event<> action;
  };

  int RemoveWhere(Optional<DateTime> when, const std::function<bool(ScheduleData&)>& matches);

  std::list<ScheduleData> schedules_;
};

}  // namespace tresk::ui
