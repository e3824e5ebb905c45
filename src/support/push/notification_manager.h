#pragma once

#include "support/push/contracts.h"

namespace tresk::support {

/// Registers the device for push, keeps the token and the latest payload, and passes local
/// notifications on. It is bound in the container of the whole run.
class INotificationManager {
 public:
  virtual ~INotificationManager() = default;

  /// Empty until the device is registered.
  virtual const std::string& Token() const = 0;
  /// Registers the device, and then the plug-ins.
  virtual void Register() = 0;
  /// Registers the device alone.
  virtual Promise<> RegisterPromise() = 0;
  virtual bool Unregister() = 0;
  virtual void SubscribeToChannel(const std::string& channelID) = 0;
  virtual void UnsubscribeToChannel(const std::string& channelID) = 0;
  virtual void ScheduleLocalNotifications(const NotificationData& notification, DateTime when) = 0;
  virtual void ClearLocalNotifications() = 0;

  /// The one that launched the app, then each that arrives.
  Optional<Payload> Notification;
  Event<const NotificationEventArgs&> OnNotificationReceived;
};

class NotificationManager final : public RefCounted, public INotificationManager {
 public:
  /// `localNotification` may be empty.
  NotificationManager(Handle<INotificationService> native, Handle<INotificationReceiver> receiver,
                      Handle<ILocalNotification> localNotification,
                      List<Handle<IPushNotificationPlugin>> plugins);

  ~NotificationManager() override;

  /// The notification tapped during a pause so long that the game starts again in place: the new
  /// start's manager begins with it, as a start begins with the one that launched it. True when
  /// there was one.
  static bool CarryTheTapIntoTheRestart();

  const std::string& Token() const override { return token_; }
  void Register() override;
  Promise<> RegisterPromise() override;
  bool Unregister() override;
  void SubscribeToChannel(const std::string& channelID) override;
  void UnsubscribeToChannel(const std::string& channelID) override;
  void ScheduleLocalNotifications(const NotificationData& notification, DateTime when) override;
  void ClearLocalNotifications() override;

 private:
  void OnNotification(const NotificationEventArgs& args);

  Handle<INotificationService> native_;
  Handle<ILocalNotification> localNotification_;
  List<Handle<IPushNotificationPlugin>> plugins_;
  std::string token_;
};

}  // namespace tresk::support
