#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/base/enum_names.h"
#include "platform/base/ref.h"
#include "platform/engine/scene/template.h"
#include "ui/time/date_range.h"

namespace tresk::events {

enum class EventStatus { NoEvent = 0, NotStarted = 1, Active = 2, Ended = 3 };
TRESK_ENUM_NAMES(EventStatus, NoEvent, NotStarted, Active, Ended);

/// The phase that the server names in a war's status, "NotStarted", "Active" or "Ended", to the
/// letter; any other text is no event.
EventStatus EventStatusNamed(std::string_view name);

class UnifiedSpecialEvent;

/// A feature that takes the live events of one type from `UnifiedSpecialEventsController`. It joins
/// the registry from its own `Install`, with `AddSpecialEventFeature<T>(app)`.
class IUnifiedSpecialEventController {
 public:
  virtual ~IUnifiedSpecialEventController() = default;

  virtual std::string EventType() const = 0;
  /// A bound event whose visible window has opened, or the inactive placeholder of the type.
  virtual void SetCurrentEvent(Ref<UnifiedSpecialEvent> evt) = 0;
  virtual bool IsVisibleForUser() = 0;
  virtual bool HasHomeButton() const = 0;
  /// Asked only of a feature with a home button; an empty template is none.
  virtual Promise<Template> LoadButtonPrefab() = 0;
};

/// One event of the server's list, `unifiedSpecialEvents` of the open-app answer. Its windows hold
/// their start and not their end, and one without both bounds holds nothing.
class UnifiedSpecialEvent : public RefCounted {
 public:
  void Fields(Archive& field);

  /// The placeholder of a type without a visible event: never visible, never enabled.
  static Ref<UnifiedSpecialEvent> InactiveEvent(std::string type);
  /// The gate of all events: the lock "specialEvents".
  static bool SpecialEventsUnlocked();
  /// The gate of the features' popups at home: the lock "specialEventsHome".
  static bool SpecialEventsHomeButtonUnlocked();

  EventStatus GetEventStatus(DateTime now) const;
  bool IsVisible(DateTime now, bool specialEventUnlockCheck) const;
  bool IsActive(DateTime now, bool specialEventUnlockCheck) const;
  std::string ToString() const;

  const std::string& EventType() const { return eventType; }
  const std::string& EventID() const { return eventId; }
  const std::string& CustomData() const { return customData; }
  const ui::DateRange& VisibleWindow() const { return visible; }
  const ui::DateRange& ActiveWindow() const { return active; }
  bool Enabled() const { return enabled; }
  const Handle<IUnifiedSpecialEventController>& Controller() const { return controller; }

  std::string eventType;
  std::string eventId;
  std::string customData;
  ui::DateRange visible;
  ui::DateRange active;
  bool enabled = false;
  /// The feature that takes it; empty for a type that no feature takes.
  Handle<IUnifiedSpecialEventController> controller;

 private:
  bool InWindow(const ui::DateRange& window, DateTime now, bool specialEventUnlockCheck) const;
};

/// A copy of an event bound to the feature of its type.
class UnifiedSpecialEventImpl : public UnifiedSpecialEvent {
 public:
  UnifiedSpecialEventImpl(const UnifiedSpecialEvent& evt,
                          Handle<IUnifiedSpecialEventController> owner);
};

/// Whether the lock of that id keeps the feature from the current player. A lock that the
/// configuration lacks locks nothing, and is logged once.
bool IsFeatureLocked(std::string_view featureId);

}  // namespace tresk::events
