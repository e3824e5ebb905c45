#pragma once

#include <string>

#include "foundation/preferences/persistent_property.h"
#include "platform/base/date_time.h"
#include "platform/base/event.h"
#include "platform/base/optional.h"
#include "platform/engine/scene/component.h"
#include "support/reminders/local_notification_config.h"

namespace tresk::app {
class AppInitializer;
}
namespace tresk::cloud {
class IUserManager;
}

namespace tresk::support {

class INotificationManager;

/// Schedules the device's reminders each time the game goes to the background or quits: it
/// cancels all it scheduled before, draws one general reminder per campaign, and adds what the
/// features put in `extra` (for this run) and `extraPersistent` (kept across runs, each with its
/// `scheduledTime`). It does so again when the device's clock is set while the game runs, after
/// `ClockSet`, whose listeners put in their reminders for the new time.
class LocalNotificationsScheduler : public Component {
 public:
  /// The device's date moved apart from the time that passed by more than this.
  static constexpr double kClockSetSeconds = 60;
  /// Raised as the device's clock has been set, before the reminders are scheduled again.
  static Event<>& ClockSet();

  static constexpr std::string_view extraPersistentKey = "extra_notifications";

  /// For this run only; a feature removes its own by campaign or id, and adds them again.
  static List<Ref<LocalNotificationConfig>>& extra();
  /// Stored at every pass, and read back once open-app is done.
  static List<Ref<LocalNotificationConfig>>& extraPersistent();

  void Inject(Container& container) override;
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void Update() override;

  /// The general reminders, until the remote configuration has some.
  List<Ref<LocalNotificationConfig>> notifications;

  Handle<INotificationManager> notificationManager;
  Handle<cloud::IUserManager> userLoader;
  Handle<app::AppInitializer> gsInitializer;

 private:
  void OnOpenAppDone();
  void ScheduleLocalNotifications();
  void StoreExtraPersistent();
  void Schedule(const LocalNotificationConfig& entry);
  std::string FormatNotificationString(const std::string& key) const;
  /// The persistent list as it is stored, before open-app has read it into memory.
  static List<Ref<LocalNotificationConfig>> ReadStored();

  BetterPersistentBool notificationsSetting_{"SettingNotifications", true};
  /// The persistent list in memory is the stored one: only then may it overwrite what is stored.
  bool extraPersistentLoaded_ = false;
  /// The device's date and the real time at the last frame, which tell a clock that was set.
  Optional<DateTime> lastDate_;
  double lastRealTime_ = 0;
};

}  // namespace tresk::support
