#pragma once

#include <string>

#include "events/framework/unified_special_event.h"
#include "platform/base/date_time.h"

namespace tresk {

/// Hours from now, where a window of an event opens and closes.
struct HoursFromNow {
  double from = 0;
  double to = 0;
};

/// An enabled event of `type`, told by `controller`, in play and shown through those windows.
inline Ref<events::UnifiedSpecialEvent> EventFromNow(
    std::string type, std::string id, events::IUnifiedSpecialEventController& controller,
    HoursFromNow active, HoursFromNow visible) {
  const auto at = [](double hours) {
    return DateTime::UtcNow().AddHours(hours).ToString("yyyy-MM-dd'T'HH:mm:ss'Z'");
  };
  auto evt = MakeRef<events::UnifiedSpecialEvent>();
  evt->eventType = std::move(type);
  evt->eventId = std::move(id);
  evt->visible = {.start = at(visible.from), .end = at(visible.to)};
  evt->active = {.start = at(active.from), .end = at(active.to)};
  evt->enabled = true;
  evt->controller = Handle<events::IUnifiedSpecialEventController>(controller);
  return evt;
}

}  // namespace tresk
