/*
 * Turns the server's list of events into events bound to their features, and tells each feature
 * which one is current as windows open. A list enters through UpdateEvents, which binds and stores
 * it; HandOver then runs or schedules the calls to the features and announces the change. The
 * tasks share one scheduler tag, so a new hand-over starts by clearing those of the last.
 * WatchTheClock repeats the hand-over on the stored list, while ReadEvents fetches a new one.
 */
#include "events/framework/unified_special_events_controller.h"

#include "app/app_initializer.h"
#include "cloud/context/i_korvex_cloud_context.h"
#include "cloud/context/i_tresk_novrise_user_context.h"
#include "cloud/operations.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "platform/base/archive.h"
#include "platform/base/errors.h"
#include "platform/engine/scene/container.h"
#include "ui/time/app_clock.h"
#include "ui/time/scheduler.h"

namespace tresk::events {
namespace {

/// The answer of "UnifiedSpecialEvents_Get": the list that open-app gives.
struct UnifiedSpecialEventsResponse {
  void Fields(Archive& field) { field("unifiedSpecialEvents", unifiedSpecialEvents); }
  List<Json> unifiedSpecialEvents;
};

/// How long a list that could not be read waits before it is asked for again.
constexpr TimeSpan kReadingRetry = TimeSpan::FromMinutes(1);

}  // namespace

void UnifiedSpecialEventsController::Inject(Container& container) {
  // Again after a hard reset: the list comes with the next open-app.
  events_.Reset();
  // With no last look, WatchTheClock has nothing to compare with until the next hand-over sets it.
  seen_.Reset();
  isReady_ = false;
  // An answer to a request made before the reset now fails the comparison in ReadEvents, so it
  // can't refill the emptied state.
  ++lists_;
  if (const auto initializer = container.TryResolve<app::AppInitializer>()) {
    initializer->OpenAppDone.Subscribe(this, [this] {
      // Looked up when open-app is done, not at Inject. Without a cloud or a user the list is
      // empty, which still goes through the hand-over and sets the features inactive.
      const auto cloud = Services::GetIfRegistered<cloud::IKorvexCloudContext>();
      const auto context = cloud ? cloud->UserContext() : nullptr;
      UpdateEvents(context ? context->UnifiedSpecialEvents : List<Json>());
    });
  }
}

const List<Handle<IUnifiedSpecialEventController>>& UnifiedSpecialEventsController::Features() {
  // Called for its side effect: the first call fills order_.
  SpecialEventControllers();
  return order_;
}

const std::map<std::string, Handle<IUnifiedSpecialEventController>>&
UnifiedSpecialEventsController::SpecialEventControllers() {
  // Built once and kept through a reset, so a feature that joins the registry after the first call
  // is not seen.
  if (controllers_) return *controllers_;
  std::map<std::string, Handle<IUnifiedSpecialEventController>> byType;
  List<Handle<IUnifiedSpecialEventController>> order;
  for (const auto& feature : Registry<SpecialEventFeature>::All()) {
    auto controller = feature.get();
    if (!controller) throw InvalidOperationError("A special event feature is missing");
    const std::string type = controller->EventType();
    if (!byType.emplace(type, controller).second) {
      throw InvalidOperationError("Two special event features take " + type);
    }
    order.Add(controller);
  }
  // The members are set only after the whole registry has passed. A throw above leaves
  // controllers_ unset, and the next call starts over instead of using half a map.
  order_ = std::move(order);
  controllers_ = std::move(byType);
  return *controllers_;
}

void UnifiedSpecialEventsController::UpdateEvents(const List<Json>& events) {
  List<Ref<UnifiedSpecialEvent>> read;
  for (const auto& json : events) {
    // Caught per event: if the second of three can't be read, it is logged and the other two still
    // go on.
    try {
      read.Add(MakeRef<UnifiedSpecialEvent>(FromJsonValue<UnifiedSpecialEvent>(json)));
    } catch (...) {
      ServiceLocator::Log()->LogException(ErrorPtr::Current());
    }
  }
  UpdateEvents(std::move(read));
}

void UnifiedSpecialEventsController::UpdateEvents(List<Ref<UnifiedSpecialEvent>> events) {
  const auto& controllers = SpecialEventControllers();
  List<Ref<UnifiedSpecialEvent>> bound;
  for (const auto& evt : events) {
    const auto found = controllers.find(evt->eventType);
    // An event whose type no feature takes stays in the list with an empty handle; HandOver
    // matches by type and so passes it by.
    bound.Add(MakeRef<UnifiedSpecialEventImpl>(
        *evt,
        found != controllers.end() ? found->second : Handle<IUnifiedSpecialEventController>()));
  }
  events_ = bound;
  ++lists_;
  // Must come before HandOver, which would otherwise schedule a retry that this list has made
  // needless.
  readingAgain_ = false;
  ServiceLocator::Log()->Debug("[UnifiedSpecialEventsController] Got events: {0}", bound.Count());
  HandOver();
}

void UnifiedSpecialEventsController::HandOver() {
  const auto scheduler = ServiceLocator::Scheduler();
  // This also drops a pending request for a new list, since it has the same tag. Both kinds of
  // request are set up again at the end.
  if (scheduler) scheduler->Unschedule(SCHEDULER_TAG);
  seen_ = ui::AppClock()->UtcNow();
  const auto log = ServiceLocator::Log();
  for (const auto& feature : Features()) {
    const std::string type = feature->EventType();
    // Tells whether the feature got an event during this pass. With one window already open and
    // another opening tomorrow, the first sets it and no placeholder is sent; with both tomorrow,
    // the feature is set inactive until then.
    bool ranAtOnce = false;
    for (const auto& evt : *events_) {
      if (evt->eventType != type) continue;
      // Handed over later, it changes what home shows.
      const Action<> action(this, [this, feature, evt] {
        ScheduledUpdate(feature, evt);
        onSpecialEventsUpdated.RaiseGuarded();
      });
      if (!scheduler) {
        ScheduledUpdate(feature, evt);
        ranAtOnce = true;
      } else if (!scheduler->At(evt->visible.Start(), action, SCHEDULER_TAG, true)) {
        ranAtOnce = true;
      }
    }
    if (ranAtOnce) continue;
    log->Debug("[UnifiedSpecialEventsController] SetCurrentEvent, controller: {0}, event: inactive",
               type);
    // A feature that throws here is logged, and the ones after it still get their turn.
    try {
      feature->SetCurrentEvent(UnifiedSpecialEvent::InactiveEvent(type));
    } catch (...) {
      log->LogException(ErrorPtr::Current());
    }
  }
  ReadAgainWhenATypeRunsOut(*events_);
  // The retry was dropped with the tag above; the flag is what carries it over a hand-over caused
  // by the clock.
  if (readingAgain_) ReadAgainSoon();
  // Set before the event is raised, so that listeners find IsReady true. Until then
  // VisibilityChanged stays silent, and the first hand-over ends in this one announcement.
  isReady_ = true;
  onSpecialEventsUpdated.RaiseGuarded();
}

void UnifiedSpecialEventsController::WatchTheClock() {
  const DateTime now = ui::AppClock()->UtcNow();
  const Optional<DateTime> seen = seen_;
  // Stored before the checks below, so each step back is judged once, against the look just before
  // it.
  seen_ = now;
  // The scheduler has run, and dropped, what the dates passed since brought: going back before one
  // of them, the features and home would go on showing what the clock no longer has.
  if (!isReady_ || !events_ || !seen || now >= *seen || !AnyDateBetween(now, *seen)) return;
  ServiceLocator::Log()->Info(
      "[UnifiedSpecialEventsController] The clock went back from {0} to {1}: the events are "
      "handed over again",
      seen->ToString("O"), now.ToString("O"));
  HandOver();
}

bool UnifiedSpecialEventsController::AnyDateBetween(DateTime now, DateTime seen) const {
  const auto between = [&](const std::string& text, DateTime date) {
    if (text.empty()) return false;
    date = date.ToUniversalTime();
    // With seen at 12:00 and now at 11:00, a date of 11:30 or 12:00 counts, as it had passed and
    // now lies ahead. One of 11:00 does not: it is reached at both times.
    return now < date && date <= seen;
  };
  for (const auto& evt : *events_) {
    if (between(evt->visible.start, evt->visible.Start()) ||
        between(evt->visible.end, evt->visible.End()) ||
        between(evt->active.start, evt->active.Start()) ||
        between(evt->active.end, evt->active.End())) {
      return true;
    }
  }
  return false;
}

void UnifiedSpecialEventsController::ReadAgainWhenATypeRunsOut(
    const List<Ref<UnifiedSpecialEvent>>& events) {
  const auto scheduler = ServiceLocator::Scheduler();
  if (!scheduler) return;
  // The server lists only the next few rounds of each schedule: a game left open past the last of
  // one type asks for the list again then, rather than show that type nothing until a restart.
  std::map<std::string, DateTime> lastEnds;
  for (const auto& evt : events) {
    // An event without an end never runs out, so it sets no time for a new request.
    if (!evt->controller || evt->visible.end.empty()) continue;
    const DateTime end = evt->visible.End().ToUniversalTime();
    const auto [found, added] = lastEnds.emplace(evt->eventType, end);
    if (!added && found->second < end) found->second = end;
  }
  const DateTime now = ui::AppClock()->UtcNow();
  Optional<DateTime> when;
  for (const auto& [type, end] : lastEnds) {
    // Picks the earliest of the last ends still ahead. If one type ends Monday and Wednesday and
    // another Tuesday, the last ends are Wednesday and Tuesday, and the list is asked for on
    // Tuesday.
    if (end > now && (!when || end < *when)) when = end;
  }
  if (when) scheduler->At(*when, Action<>(this, [this] { ReadEvents(); }), SCHEDULER_TAG);
}

void UnifiedSpecialEventsController::ReadEvents() {
  readingAgain_ = false;
  // A list that open-app gives meanwhile is as new, and stays.
  const int asked = lists_;
  cloud::Call<UnifiedSpecialEventsResponse>("UnifiedSpecialEvents_Get")
      .Then(this,
            [this, asked](const UnifiedSpecialEventsResponse& answer) {
              // If the request went out at count 3 and open-app has since brought a list, the
              // count is 4 and this answer is dropped.
              if (asked == lists_) UpdateEvents(answer.unifiedSpecialEvents);
            })
      .Catch(this,
             [this, asked](const ErrorPtr& error) {
               ServiceLocator::Log()->Warning(
                   "[UnifiedSpecialEventsController] The events were not read again: {0}",
                   error.ToString());
               if (asked == lists_) ReadAgainSoon();
             })
      .Forget();
}

void UnifiedSpecialEventsController::ReadAgainSoon() {
  const auto scheduler = ServiceLocator::Scheduler();
  if (!scheduler) return;
  readingAgain_ = true;
  scheduler->At(ui::AppClock()->UtcNow() + kReadingRetry, Action<>(this, [this] { ReadEvents(); }),
                SCHEDULER_TAG);
}

void UnifiedSpecialEventsController::ScheduledUpdate(
    Handle<IUnifiedSpecialEventController> controller, Ref<UnifiedSpecialEvent> evt) {
  if (!controller) return;
  ServiceLocator::Log()->Debug(
      "[UnifiedSpecialEventsController] SetCurrentEvent, controller: {0}, event: {1}",
      controller->EventType(), evt->ToString());
  controller->SetCurrentEvent(evt);
}

void UnifiedSpecialEventsController::VisibilityChanged() {
  // Before the first list there is nothing to draw again.
  if (isReady_) onSpecialEventsUpdated.RaiseGuarded();
}

void UnifiedSpecialEventsClockWatch::Update() {
  if (const auto controller = ServiceLocator::UnifiedSpecialEventsController()) {
    controller->WatchTheClock();
  }
}

List<Ref<UnifiedSpecialEvent>> UnifiedSpecialEventsController::Visible(bool gated) const {
  List<Ref<UnifiedSpecialEvent>> visible;
  if (!events_ || !controllers_) return visible;
  if (gated && !UnifiedSpecialEvent::SpecialEventsUnlocked()) return visible;
  const DateTime now = ui::AppClock()->UtcNow();
  for (const auto& evt : *events_) {
    if (evt->IsVisible(now, gated)) visible.Add(evt);
  }
  // Earlier starts come first; on a tie the later end does. Of two events from 9:00, one to 12:00
  // and one to 18:00, the second leads, and GetEvent returns it if both are of the type asked for.
  visible.Sort([](const Ref<UnifiedSpecialEvent>& a, const Ref<UnifiedSpecialEvent>& b) {
    const DateTime aStart = a->visible.Start().ToUniversalTime();
    const DateTime bStart = b->visible.Start().ToUniversalTime();
    if (aStart != bStart) return aStart < bStart;
    return a->visible.End().ToUniversalTime() > b->visible.End().ToUniversalTime();
  });
  return visible;
}

List<Ref<UnifiedSpecialEvent>> UnifiedSpecialEventsController::CurrentEvents() const {
  return Visible(true);
}

List<Ref<UnifiedSpecialEvent>> UnifiedSpecialEventsController::AllCurrentEvents() const {
  return Visible(false);
}

Ref<UnifiedSpecialEvent> UnifiedSpecialEventsController::GetEvent(
    const std::string& eventType, bool specialEventUnlockCheck) const {
  for (const auto& evt : Visible(specialEventUnlockCheck)) {
    if (evt->eventType == eventType) return evt;
  }
  // A type that no feature takes gets a placeholder too, so callers need no test for an empty
  // result.
  return UnifiedSpecialEvent::InactiveEvent(eventType);
}

}  // namespace tresk::events
