#pragma once

#include <string>

#include "data/config/config_object.h"
#include "platform/base/date_time.h"

namespace tresk::support {

/// One reminder that the device shows while the game is closed. The general ones come from the
/// remote configuration; features put their own in the scheduler's lists.
struct LocalNotificationConfig : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"localNotification"};

  void Fields(Archive& field) override;

  std::string ToJson() const;
  /// Throws `JsonError` for a text that is no reminder.
  static Ref<LocalNotificationConfig> CreateFromJSON(const std::string& jsonString);

  /// `scheduledTime` is later than `now`; an empty or unreadable time never is.
  bool IsActive(DateTime now) const;
  /// Writes `scheduledTime` in the one form that reads back alike in every language.
  void SetScheduledTime(DateTime when);
  /// Reads that form, and the culture's own form that older versions wrote.
  Optional<DateTime> ScheduledTime() const;

  std::string notificationID;
  /// A composite format whose {0} is the greeting, or the key of such a text.
  std::string title;
  std::string message;
  /// Where a tap leads: "panelID=FoodTruckPanel".
  std::string data;
  /// A `NotificationDataType` name: "OPEN_APP" for the features' reminders.
  std::string type;
  /// The general reminders of one campaign take turns: one of them is drawn at each scheduling.
  std::string campaign;
  /// From the moment of scheduling, when there is no `scheduledTime`.
  double delayHours = 0;
  std::string scheduledTime;
};

/// The general reminders as one remote object. The scheduler reads the cached reminders of their
/// own type instead, so that each may change alone.
struct LocalNotificationsConfigs : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"localNotifications"};

  void Fields(Archive& field) override { field("notifications", notifications); }

  List<Ref<LocalNotificationConfig>> notifications;
};

/// The stored form of the scheduler's persistent list.
struct ExtraPersistentNotifications {
  void Fields(Archive& field) { field("notifications", notifications); }

  List<Ref<LocalNotificationConfig>> notifications;
};

}  // namespace tresk::support
