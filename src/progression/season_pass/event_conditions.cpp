/*
 * Answers yes-or-no conditions and sets up small scene pieces from the live events and the season
 * pass. Nothing here stores an event: each call fetches the controllers from the service locator
 * or the shared season pass controller, and compares the event's window with the app clock's UTC
 * time. The hint condition and the ticket popup's time window also read the season pass
 * controller, for its configuration and for which kind of table last asked for tickets.
 */
#include "progression/season_pass/event_conditions.h"

#include "clubs/screens/team_maintenance_view.h"
#include "events/framework/unified_special_events_controller.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/format.h"
#include "progression/season_pass/season_pass_controller.h"
#include "ui/time/app_clock.h"

namespace tresk::progression {

bool SpecialEventActiveCondition::Evaluate() {
  const auto events = ServiceLocator::UnifiedSpecialEventsController();
  if (!events || !events->IsReady()) return ifNotReady;
  const auto evt = events->GetEvent(specialEventId, true);
  const DateTime now = ui::AppClock()->UtcNow();
  return eventWindow == EventWindow::Active ? evt->IsActive(now, true) : evt->IsVisible(now, true);
}

bool SpecialMissionHintCondition::Evaluate() {
  const auto log = ServiceLocator::Log();
  log->Debug(
      "[SpecialMissionHintCondition] SpecialMission: the hint balloon has been already "
      "seen? {0}",
      hintHasBeenSeen);
  const auto events = ServiceLocator::UnifiedSpecialEventsController();
  if (hintHasBeenSeen || !events || !events->IsReady()) return false;
  const auto evt = events->GetEvent(kSeasonPassEventType, true);
  const DateTime now = ui::AppClock()->UtcNow();
  if (!evt->IsActive(now, true)) return false;
  const auto config = Shared<SeasonPassController>().Config();
  // Without a configuration the span is zero, so the balloon's start falls on the season's end
  // itself.
  const TimeSpan span = config ? config->BalloonVisibleDuration() : TimeSpan::Zero();
  // Brought to UTC because it is compared with the clock's UTC time below.
  const DateTime end = evt->ActiveWindow().End().ToUniversalTime();
  log->Debug(
      "[SpecialMissionHintCondition] SpecialMission: the hint balloon is visible for "
      "{0}H {1}m before the end",
      static_cast<int>(span.TotalHours()), span.Minutes());
  // Total hours keep whole days in the count: a span of 1 day 2 h 30 min logs as 26H 30m.
  log->Debug(
      "[SpecialMissionHintCondition] SpecialMission: the event end date is {0:H:mm:ss} so "
      "the balloon is visible from: {1:H:mm:ss}",
      end, end - span);
  // With an end at 12:00 and a span of 3 hours, this holds from 09:00 on, that minute included.
  return now >= end - span;
}

void SpecialTableTimeWindowSetter::OnEnable() {
  if (!timeWindowFiller) return;
  const auto tables = ServiceLocator::SeasonPassSpecialTablesController();
  const auto& evt = tables ? tables->CurrentEvent : nullptr;
  // The placeholder of a week without the tables has no window to show; nor has a season table,
  // which stays open to the season's end whatever the special tables' window says.
  const bool shown = evt && evt->IsVisible(ui::AppClock()->UtcNow(), false) &&
                     Shared<SeasonPassController>().TicketsAskedBySpecialTable();
  // Set both ways, so a window shown for an earlier special table is hidden again when a season
  // table asks.
  timeWindowFiller->GetNode().SetActive(shown);
  if (shown) timeWindowFiller->Fill(evt->ActiveWindow().Start(), evt->ActiveWindow().End());
}

void EnableWithTicketVersionV2::Awake() {
  // The order matters for an object in both lists: it ends switched off.
  for (const Node& node : objectsToEnable) node.SetActive(true);
  for (const Node& node : objectsToDisable) node.SetActive(false);
}

}  // namespace tresk::progression
