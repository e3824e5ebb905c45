/*
 * Decides whether a live event shows, and in which phase it is, from its windows, the feature
 * locks and the feature that takes it. `IsVisible` and `IsActive` put different windows through
 * the same checks in `InWindow`, and `GetEventStatus` builds the phase on top of them. Events
 * become answerable once a controller is bound, which `UnifiedSpecialEventImpl` does.
 */
#include "events/framework/unified_special_event.h"

#include <set>

#include "data/config/records/locked_feature_config.h"
#include "data/config/tresk_config.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/archive.h"
#include "platform/base/format.h"

namespace tresk::events {
namespace {

const Static<std::set<std::string>> missingLocks;

}  // namespace

bool IsFeatureLocked(std::string_view featureId) {
  const auto config = data::RemoteConfig();
  const auto lock = config ? config->SyncLockedFeatureConfig(std::string(featureId)) : nullptr;
  if (!lock) {
    // `insert` reports true only for an id not seen before, which keeps repeated checks from
    // filling the log.
    if (missingLocks->insert(std::string(featureId)).second) {
      ServiceLocator::Log()->Warning("No lock configuration for {0}: it stays open", featureId);
    }
    return false;
  }
  const auto user = data::CurrentUser();
  // Without a current user nothing is locked.
  return user && lock->IsLocked(*user);
}

void UnifiedSpecialEvent::Fields(Archive& field) {
  field("eventType", eventType);
  field("eventId", eventId);
  field("customData", customData);
  field("visible", visible);
  field("active", active);
  field("enabled", enabled);
}

Ref<UnifiedSpecialEvent> UnifiedSpecialEvent::InactiveEvent(std::string type) {
  // No controller is set, and that alone makes `InWindow` refuse it at any time.
  auto placeholder = MakeRef<UnifiedSpecialEvent>();
  placeholder->eventType = std::move(type);
  return placeholder;
}

bool UnifiedSpecialEvent::SpecialEventsUnlocked() { return !IsFeatureLocked("specialEvents"); }

bool UnifiedSpecialEvent::SpecialEventsHomeButtonUnlocked() {
  return !IsFeatureLocked("specialEventsHome");
}

bool UnifiedSpecialEvent::InWindow(const ui::DateRange& window, DateTime now,
                                   bool specialEventUnlockCheck) const {
  if (!controller) return false;
  if (specialEventUnlockCheck && !SpecialEventsUnlocked()) return false;
  // A feature may ask the server about itself to answer, as the dig does until it has loaded: an
  // event whose window is closed is not shown whatever it says, and is not asked.
  if (!window.InRange(now)) return false;
  return controller->IsVisibleForUser();
}

bool UnifiedSpecialEvent::IsVisible(DateTime now, bool specialEventUnlockCheck) const {
  return InWindow(visible, now, specialEventUnlockCheck);
}

bool UnifiedSpecialEvent::IsActive(DateTime now, bool specialEventUnlockCheck) const {
  return InWindow(active, now, specialEventUnlockCheck);
}

EventStatus EventStatusNamed(std::string_view name) {
  // `NoEvent` need not be tried, as it is the answer to every other text anyway.
  for (const auto status : {EventStatus::NotStarted, EventStatus::Active, EventStatus::Ended}) {
    if (name == EnumName(status)) return status;
  }
  return EventStatus::NoEvent;
}

EventStatus UnifiedSpecialEvent::GetEventStatus(DateTime now) const {
  // Visible from day 1 to 10 and active from 3 to 8, an event is not started on day 2, active on
  // 5, ended on 8 and no event on 10. A locked or unbound one is no event throughout.
  if (!IsVisible(now, true)) return EventStatus::NoEvent;
  if (active.InRange(now)) return EventStatus::Active;
  // Both sides are brought to universal time, so that the comparison does not mix local and
  // universal values.
  return now.ToUniversalTime() < active.Start().ToUniversalTime() ? EventStatus::NotStarted
                                                                  : EventStatus::Ended;
}

std::string UnifiedSpecialEvent::ToString() const {
  return Format("UnifiedSpecialEvent - id: {0}, type: {1}, visible: {2}, active: {3}", eventId,
                eventType, visible.ToString(), active.ToString());
}

UnifiedSpecialEventImpl::UnifiedSpecialEventImpl(const UnifiedSpecialEvent& evt,
                                                 Handle<IUnifiedSpecialEventController> owner) {
  // Copied one by one: a field added to `UnifiedSpecialEvent` has to be added here, or bound
  // events lose it. The controller comes from `owner`, not from `evt`.
  enabled = evt.enabled;
  eventType = evt.eventType;
  eventId = evt.eventId;
  visible = evt.visible;
  active = evt.active;
  customData = evt.customData;
  controller = std::move(owner);
}

}  // namespace tresk::events
