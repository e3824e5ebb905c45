#pragma once

#include "support/push/contracts.h"

namespace tresk::support {

/// The device's reminders, through the platform's notification utilities: each is given a random
/// one of the hundred schedule indexes from 700, which `ClearAllNotifications` cancels together.
class LocalNotificationsAndroid final : public RefCounted, public ILocalNotification {
 public:
  static constexpr int kFirstScheduleIndex = 700;
  static constexpr int kScheduleIndexes = 100;
  static constexpr int kDisplayIndex = 700;

  LocalNotificationsAndroid();

  void ScheduleLocalNotification(const NotificationData& notification, DateTime when) override;
  void ClearAllNotifications() override;

  bool logEnabled = true;
};

/// Only logs, for a host without reminders.
class LocalNotificationsFake final : public RefCounted, public ILocalNotification {
 public:
  void ScheduleLocalNotification(const NotificationData& notification, DateTime when) override;
  void ClearAllNotifications() override;
};

/// Does nothing.
class LocalNotificationsIOS final : public RefCounted, public ILocalNotification {
 public:
  void ScheduleLocalNotification(const NotificationData&, DateTime) override {}
  void ClearAllNotifications() override {}
};

}  // namespace tresk::support
