#include "support/push/notification_manager.h"

#include "platform/base/log.h"
#include "platform/base/static.h"
#include "platform/engine/application/application.h"

namespace tresk::support {
namespace {

/// The notification tapped while the game is in the background, until it is in front again.
const Static<Optional<Payload>> tappedInBackground;
/// The one that the next start in place begins with.
const Static<Optional<Payload>> restartPayload;

}  // namespace

NotificationManager::NotificationManager(Handle<INotificationService> native,
                                         Handle<INotificationReceiver> receiver,
                                         Handle<ILocalNotification> localNotification,
                                         List<Handle<IPushNotificationPlugin>> plugins)
    : native_(std::move(native)),
      localNotification_(std::move(localNotification)),
      plugins_(std::move(plugins)) {
  LogDebug("NotificationManager Constructor CALLED");
  receiver->GotNotification.Subscribe(this, &NotificationManager::OnNotification);
  Notification = std::exchange(*restartPayload, {});
  // Each pause starts with no tap, and a resume that goes on without a restart has used its own.
  // The event comes after every component has heard of the resume, the suspension's own with its
  // long pause's hook, which has carried the tap into the restart by then.
  Application::PauseChanged().Subscribe(this, [](bool) { tappedInBackground->Reset(); });
}

NotificationManager::~NotificationManager() { Application::PauseChanged().Unsubscribe(this); }

bool NotificationManager::CarryTheTapIntoTheRestart() {
  if (!*tappedInBackground) return false;
  *restartPayload = std::exchange(*tappedInBackground, {});
  return true;
}

Promise<> NotificationManager::RegisterPromise() {
  if (!native_) {
    throw InvalidOperationError("INotificationService is NULL in NotificationManager.Register()");
  }
  token_ = co_await native_->RegisterDevice();
  LogDebug("RECEIVED TOKEN IN NotificationManager");
}

void NotificationManager::Register() {
  const auto registerPlugins = [this] {
    for (const auto& plugin : plugins_) plugin->Register(token_);
  };
  RegisterPromise().Then(this, registerPlugins).Forget();
}

bool NotificationManager::Unregister() {
  if (!native_) return false;
  token_.clear();
  for (const auto& plugin : plugins_) plugin->Unregister();
  return native_->UnregisterDevice();
}

void NotificationManager::SubscribeToChannel(const std::string& channelID) {
  for (const auto& plugin : plugins_) plugin->Subscribe(channelID).Forget();
}

void NotificationManager::UnsubscribeToChannel(const std::string& channelID) {
  for (const auto& plugin : plugins_) plugin->Unsubscribe(channelID);
}

void NotificationManager::ScheduleLocalNotifications(const NotificationData& notification,
                                                     DateTime when) {
  if (localNotification_) localNotification_->ScheduleLocalNotification(notification, when);
}

void NotificationManager::ClearLocalNotifications() {
  if (localNotification_) localNotification_->ClearAllNotifications();
}

void NotificationManager::OnNotification(const NotificationEventArgs& args) {
  Notification = args.Notification;
  if (Application::IsPaused()) *tappedInBackground = args.Notification;
  OnNotificationReceived.Raise(args);
}

}  // namespace tresk::support
