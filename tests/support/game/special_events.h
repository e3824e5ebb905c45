#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "events/framework/home_buttons.h"
#include "events/framework/unified_special_event.h"
#include "platform/base/clock.h"
#include "platform/base/date_time.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/time/timer_controller.h"

namespace tresk {

/// Sets the device's clock to `utc`, a date as the server writes it.
inline void SetClockTo(std::string_view utc) {
  Clock::SetUtcTicks(DateTime::Parse(utc).ToUniversalTime().Ticks());
}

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

/// Home's button of an event says "Ended" or not, and counts down the hours left to the moment
/// that comes next: the end of play, or that of the event's showing.
inline void ExpectTheHomeButton(const events::UnifiedSpecialEventHomeButton& button, bool ended,
                                double hoursLeft, std::string_view why) {
  EXPECT_EQ(button.label->PlainText() ==
                Localization::TextOr("HomeV2_SpecialEventButton_EventEnded", "Concluso"),
            ended)
      << why << ": " << button.label->PlainText();
  EXPECT_NEAR(static_cast<double>(button.timer->SecondsLeft()), hoursLeft * 3600.0, 60) << why;
}

}  // namespace tresk
