/*
 * Hands reminders to the platform as a delay in milliseconds under a schedule index, and cancels
 * them by listing the whole index range. Scheduling and clearing share the two range constants, so
 * no record of the indexes in use is kept. The fake writes the same calls to the log instead.
 */
#include "support/reminders/local_notifications_android.h"

#include <cmath>

#include "foundation/time/now_provider.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/base/saturate.h"
#include "platform/sdk/local_notifications.h"

namespace tresk::support {
namespace {

// Gives 700 to 799, the full range that scheduling draws from. Were the two to differ, a reminder
// outside this list would outlive a clear.
List<int> AllScheduleIndexes() {
  List<int> indexes;
  for (int i = 0; i < LocalNotificationsAndroid::kScheduleIndexes; ++i) {
    indexes.Add(LocalNotificationsAndroid::kFirstScheduleIndex + i);
  }
  return indexes;
}

}  // namespace

LocalNotificationsAndroid::LocalNotificationsAndroid() {
  // Read once, here: changing `logEnabled` later doesn't reach the platform through this class.
  sdk::LocalNotifications().EnableLogs(logEnabled);
}

void LocalNotificationsAndroid::ScheduleLocalNotification(const NotificationData& notification,
                                                          DateTime when) {
  // `Next(100)` gives 0 to 99, so the index stays within the range that `ClearAllNotifications`
  // cancels.
  const int scheduleIndex = kFirstScheduleIndex + Random::Shared().Next(kScheduleIndexes);
  try {
    LogDebug("Scheduling notification: " + notification.ToString());
    // `when` must be in the same local time as `TrustedLocalNow`, as only the difference is passed
    // on. A reminder an hour and a half ahead becomes 5400000.
    const double milliseconds = std::round((when - TrustedLocalNow()).TotalMilliseconds());
    sdk::LocalNotifications().ScheduleNotification(
        EnumName(notification.Type), notification.Data, notification.Title, notification.Message,
        notification.NotificationID, notification.Campaign,
        SaturateToInt<std::int64_t>(milliseconds), scheduleIndex, kDisplayIndex, {});
  } catch (...) {
    // A failure is logged and ends here, so a caller that schedules several reminders goes on to
    // the next.
    LogException(ErrorPtr::Current());
  }
}

void LocalNotificationsAndroid::ClearAllNotifications() {
  sdk::LocalNotifications().ClearAll(AllScheduleIndexes());
}

void LocalNotificationsFake::ScheduleLocalNotification(const NotificationData& notification,
                                                       DateTime when) {
  LogInfo("ScheduleLocalNotification {0} {1}", notification.ToString(), when.ToString("O"));
}

void LocalNotificationsFake::ClearAllNotifications() { LogInfo("ClearAllNotifications"); }

}  // namespace tresk::support
