#pragma once

#include <map>
#include <string>

#include "events/framework/unified_special_event.h"
#include "foundation/services/located.h"
#include "platform/base/event.h"
#include "platform/base/json.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/scene/component.h"

namespace tresk::events {

/// A feature's entry in the registry of `UnifiedSpecialEventsController`.
struct SpecialEventFeature {
  Handle<IUnifiedSpecialEventController> (*get)();
};

/// Joins the registry with the shared asset `T`, from the feature's `Install`.
template <class T>
void AddSpecialEventFeature(AppBuilder& app) {
  app.Add(SpecialEventFeature{[] { return Handle<IUnifiedSpecialEventController>(Shared<T>()); }});
}

/// Keeps the server's list of live events, binds each to the feature of its type, and hands every
/// feature its current event when the event's visible window opens: `ServiceLocator::
/// UnifiedSpecialEventsController()`. Each open-app gives it a new list, which alone decides; so
/// does the list that it reads again once the last listed event of a type has ended. A clock set
/// back before a date of the list has the features handed over again what it now has them show.
class UnifiedSpecialEventsController : public SharedAsset {
 public:
  static constexpr char SCHEDULER_TAG[] = "UnifiedSpecialEventsController_Schedule";

  void Inject(Container& container) override;

  /// An absent list counts as empty.
  void UpdateEvents(const List<Json>& events);
  void UpdateEvents(List<Ref<UnifiedSpecialEvent>> events);

  /// The events visible now under the gate "specialEvents", earliest first.
  List<Ref<UnifiedSpecialEvent>> CurrentEvents() const;
  /// The same without the gate.
  List<Ref<UnifiedSpecialEvent>> AllCurrentEvents() const;
  /// The registry, by event type; it throws on two features of one type.
  const std::map<std::string, Handle<IUnifiedSpecialEventController>>& SpecialEventControllers();
  /// The first current event of the type, or its inactive placeholder; never empty.
  Ref<UnifiedSpecialEvent> GetEvent(const std::string& eventType,
                                    bool specialEventUnlockCheck) const;
  static void ScheduledUpdate(Handle<IUnifiedSpecialEventController> controller,
                              Ref<UnifiedSpecialEvent> evt);

  bool IsReady() const { return isReady_; }
  /// Told by a feature whose answer to `IsVisibleForUser` changed between two lists, as the dig's
  /// does once its status has loaded: what shows the current events draws them again.
  void VisibilityChanged();
  /// Once a frame: when the clock has gone back before a date of the list since the last look,
  /// hands the list over again as at that time, and home draws its buttons again.
  void WatchTheClock();

  Event<> onSpecialEventsUpdated;

 private:
  List<Ref<UnifiedSpecialEvent>> Visible(bool gated) const;
  /// The features in registry order; the map keeps them by type.
  const List<Handle<IUnifiedSpecialEventController>>& Features();
  /// Hands every feature its current event of the list taken, and schedules the rest.
  void HandOver();
  /// Whether a window of the list opens or closes after `now` and by `seen`.
  bool AnyDateBetween(DateTime now, DateTime seen) const;
  /// Schedules `ReadEvents` for when the last listed event of some type leaves its visible window.
  void ReadAgainWhenATypeRunsOut(const List<Ref<UnifiedSpecialEvent>>& events);
  /// Asks the server for the list again, and updates with it.
  void ReadEvents();
  void ReadAgainSoon();

  Optional<List<Ref<UnifiedSpecialEvent>>> events_;
  Optional<std::map<std::string, Handle<IUnifiedSpecialEventController>>> controllers_;
  List<Handle<IUnifiedSpecialEventController>> order_;
  bool isReady_ = false;
  /// Counts the lists taken, and the restarts: an answer to a list asked for before is dropped.
  int lists_ = 0;
  /// A list that could not be read is asked for again soon; a new list drops that.
  bool readingAgain_ = false;
  /// The clock's time at the last look.
  Optional<DateTime> seen_;
};

/// A service of the whole run that shows the controller the clock every frame.
class UnifiedSpecialEventsClockWatch : public Component {
 public:
  void Update() override;
};

}  // namespace tresk::events

TRESK_LOCATED(UnifiedSpecialEventsController, events::UnifiedSpecialEventsController)
