/*
 * Ties the selected ticketed event to the course of a match through the hooks that
 * `InstallMatchExtension` registers. At the start, an event for which the result carries no data
 * is deselected. Before settlement the event's score is noted; afterwards the server's copy is
 * taken over and the difference is reported as progress. `settling` has to run before `settled`,
 * since the two share that one noted score. Whether the season pass shows is answered here too,
 * for the missions and for navigation.
 */
#include "events/framework/match_extension.h"

#include "analytics/analytics_manager.h"
#include "events/aycw/aycw_controller.h"
#include "events/framework/unified_special_events_controller.h"
#include "events/ticketed/special_events_controller.h"
#include "foundation/services/service_locator.h"
#include "match/end_game/end_game_ui.h"
#include "match/match_extension.h"
#include "navigation/suppliers.h"
#include "platform/engine/application/app_builder.h"
#include "ui/kit/displays.h"
#include "ui/kit/layout.h"
#include "ui/time/app_clock.h"

namespace tresk::events {
namespace {

constexpr char kSeasonPassType[] = "seasonPass";

// Zero without an event or its user data, so that a first score counts in full as gain.
int ScoreOf(const EventRef& event) { return event && event->userData ? event->userData->score : 0; }

/// What the events keep of the match being settled.
struct SettlingEvent {
  int originalScore = 0;
};

SettlingEvent& Settling() { return Singleton<SettlingEvent>(); }

bool PlaysFor(const data::TableConfig& table) {
  const auto& selected = Shared<SpecialEventsController>().SelectedEvent;
  return selected && selected->tables.Contains(table.id);
}

void Started(const cloud::TreskStartMatchResult* result) {
  auto& controller = Shared<SpecialEventsController>();
  if (controller.SelectedEvent && (!result || !result->EventData)) {
    controller.SelectEvent(nullptr, false);
  }
  Shared<AYCWController>().OnStartMatch();
}

void Settled(match::EndGameUI& screen, const match::SettledMatch& match) {
  auto& controller = Shared<SpecialEventsController>();
  const auto event = controller.SelectedEvent;
  if (!event) return;
  // The server's count of the match.
  if (const auto& copy = match.response.EventData; copy && copy->_id == event->_id) {
    // Written into the selected event itself, so that the score read below is the new one. A copy
    // with another id is left alone.
    TakeOverEvent(*event, ToJsonValue(*copy));
  }
  // Noted at 120 and now at 150, the gain is 30; an unchanged or lower score sends nothing.
  const int gain = ScoreOf(event) - Settling().originalScore;
  if (gain > 0) {
    if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_SpecialeventProgress(event->_id, gain, controller.EventType());
    }
  }
  // Asked once the server's copy is in, so that the answer rests on the settled state. An event
  // that can no longer be played is deselected, and the screen loses both buttons that lead on to
  // another match.
  if (controller.ValidateCanPlay(event)) return;
  controller.SelectEvent(nullptr, false);
  screen.rematchButton.SetActive(false);
  screen.continueButton.SetActive(false);
}

/// The mark on the felt of a table that the selected event is played at.
void DressTable(Node table, const data::TableConfig& config) {
  if (!PlaysFor(config)) return;
  const auto mark = kit::Tag(table, "SpecialEventMark", "EventActive", kit::Hue::Gold);
  kit::place::At(mark.node, anchor::kTop, {0, 140});
}

bool SeasonPassShows() {
  const auto events = ServiceLocator::UnifiedSpecialEventsController();
  // Until the list is ready the pass counts as not shown, so the missions stay.
  if (!events || !events->IsReady()) return false;
  return events->GetEvent(kSeasonPassType, true)->IsVisible(ui::AppClock()->UtcNow(), true);
}

class SpecialEventsStatus final : public RefCounted, public navigation::ISpecialEventsStatus {
 public:
  bool IsReady() override {
    const auto events = ServiceLocator::UnifiedSpecialEventsController();
    return events && events->IsReady();
  }
  // The qualifier is needed: the bare name would find this method, which would then call itself.
  bool SeasonPassShows() override { return events::SeasonPassShows(); }
};

}  // namespace

void InstallMatchExtension(AppBuilder& app) {
  app.AddBindings([](Container& container) {
    container.BindSingle<navigation::ISpecialEventsStatus, SpecialEventsStatus>();
  });
  app.Add(match::MatchExtension{
      .playsForEvent = PlaysFor,
      .dressTable = DressTable,
      .hidesMissions = SeasonPassShows,
      .started = Started,
      .settling =
          [] {
            Settling().originalScore = ScoreOf(Shared<SpecialEventsController>().SelectedEvent);
          },
      .settledFor = [] { return Shared<SpecialEventsController>().SelectedEvent; },
      .settled = Settled,
  });
}

}  // namespace tresk::events
