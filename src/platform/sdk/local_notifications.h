#pragma once

#include <cstdint>
#include <functional>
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

/// What the game has on screen that a reminder's banner must not cover, such as a popup: while it
/// answers true, a reminder that has fallen due waits, and it shows once the screen has been clear
/// for a moment. Nothing is held until the game says.
void HoldRemindersWhile(std::function<bool()> covered);

/// Shows the reminders that fall due while the game runs; it lives in the persistent scene.
class ReminderTray : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  static constexpr double kWatchSeconds = 5;
  /// How often a reminder that waits for the screen looks again, and how long the screen must stay
  /// clear: popups that follow one another leave a frame or two between them.
  static constexpr double kHeldSeconds = 0.25;
  static constexpr double kClearSeconds = 1;

  void Watch();
  Routine WatchWhilePending();

  RoutineHandle watching_;
};

}  // namespace tresk::sdk
