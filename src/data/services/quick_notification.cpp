/*
 * Reads a counter from the archive and holds it at 0 until its scheduled date.
 */
#include "data/services/quick_notification.h"

namespace tresk::data {

void QuickNotification::Data::Fields(Archive& field) {
  field("count", count);
  field("scheduled", scheduled);
  field("data", data);
}

void QuickNotification::Fields(Archive& field) {
  field("type", type);
  field("notification", notification);
}

int QuickNotification::GetNotificationCount(DateTime now) const {
  const auto from = DateTime::TryParse(notification.scheduled);
  // An empty or unreadable date counts at once, as does the exact scheduled moment.
  return from && now.ToUniversalTime() < from->ToUniversalTime() ? 0 : notification.count;
}

}  // namespace tresk::data
