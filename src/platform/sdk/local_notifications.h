#pragma once

#include <cstdint>
#include <string>

#include "platform/base/date_time.h"
#include "platform/base/list.h"
#include "platform/engine/scene/component.h"

namespace tresk::sdk {

/// A reminder as the device keeps it.
struct LocalReminder {
  void Fields(Archive& field);

  std::string type;
  std::string data;
  std::string title;
  std::string message;
  std::string notificationId;
  std::string campaign;
  std::string channel;
  int scheduleIndex = 0;
  int displayIndex = 0;
  /// In UTC.
  DateTime due;
};

/// The device's reminders, which it shows at their time whether the game runs or not. Its stand-in
/// is "reminders": it keeps what is scheduled across runs, shows one that falls due as a banner
/// "SystemNotification" whose tap hands its payload to messaging as a tapped push, and records each
/// call for `sdk-calls reminders` ("ClearAll", or "Schedule" and the reminder).
class ILocalNotifications {
 public:
  virtual ~ILocalNotifications() = default;

  virtual void EnableLogs(bool enabled) = 0;
  virtual void ScheduleNotification(std::string type, std::string data, std::string title,
                                    std::string message, std::string notificationId,
                                    std::string campaign, std::int64_t delayMilliseconds,
                                    int scheduleIndex, int displayIndex, std::string channel) = 0;
  /// Cancels what was scheduled under these indexes, shown or not.
  virtual void ClearAll(List<int> scheduleIndexes) = 0;
  /// What is still to come, soonest first.
  virtual List<LocalReminder> Scheduled() = 0;
};

ILocalNotifications& LocalNotifications();

/// Shows the reminders that fall due while the game runs; it lives in the persistent scene.
class ReminderTray : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  static constexpr double kWatchSeconds = 5;

  void Watch();
  Routine WatchWhilePending();

  RoutineHandle watching_;
};

}  // namespace tresk::sdk
