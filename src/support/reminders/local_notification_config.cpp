/*
 * Converts a reminder to and from JSON and interprets its stored time, which stays a string until
 * it is asked for.
 */
#include "support/reminders/local_notification_config.h"

#include "platform/base/archive.h"
#include "platform/base/culture.h"

namespace tresk::support {

// These names are the keys of both the remote configuration and the stored persistent list;
// renaming one loses that field in text already written.
void LocalNotificationConfig::Fields(Archive& field) {
  field("notificationID", notificationID);
  field("title", title);
  field("message", message);
  field("data", data);
  field("type", type);
  field("campaign", campaign);
  field("delayHours", delayHours);
  field("scheduledTime", scheduledTime);
}

std::string LocalNotificationConfig::ToJson() const { return tresk::ToJson(*this); }

Ref<LocalNotificationConfig> LocalNotificationConfig::CreateFromJSON(
    const std::string& jsonString) {
  return FromJson<Ref<LocalNotificationConfig>>(jsonString);
}

bool LocalNotificationConfig::IsActive(DateTime now) const {
  const auto when = ScheduledTime();
  // Strictly later: a reminder due exactly at `now` is no longer active.
  return when && *when > now;
}

void LocalNotificationConfig::SetScheduledTime(DateTime when) {
  scheduledTime = when.ToString("O");
}

Optional<DateTime> LocalNotificationConfig::ScheduledTime() const {
  if (scheduledTime.empty()) return {};
  // The exact form goes first because it doesn't depend on the culture. The fallback uses the
  // device's present culture, and a text that fits neither gives an empty result.
  if (auto exact = DateTime::TryParseExact(scheduledTime, "O")) return *exact;
  return DateTime::TryParse(scheduledTime, DateStyle::None, Culture::Current());
}

}  // namespace tresk::support
