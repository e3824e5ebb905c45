#pragma once

#include "platform/engine/scene/component.h"
#include "support/push/contracts.h"

namespace tresk::sdk {
struct PushMessage;
}

namespace tresk::support {

/// Hears the messaging service's messages and tokens, until `Destroy`.
class FirebaseMessageListener final : public RefCounted, public INotificationReceiver {
 public:
  FirebaseMessageListener();

  /// Raises `GotNotification` for the notification that launched the app, if one did.
  void CheckAndroidNotification();
  static void PlotMessage(const sdk::PushMessage& message);
  void Destroy();

  std::string cachedToken;
  Event<const std::string&> OnToken;

 private:
  void OnMessageReceived(const sdk::PushMessage& message);
  void OnTokenReceived(const std::string& token);
};

/// The platform's push messaging, as the notification manager's service, receiver and plug-in.
class FirebaseMessagingAdapter final : public Component,
                                       public INotificationService,
                                       public INotificationReceiver,
                                       public IPushNotificationPlugin {
 public:
  /// Starts a check unless one has succeeded, so the first answer is always false.
  static bool CheckFirebaseAvailability();
  static bool FirebaseReady();

  /// Waits for the main scene, then for a token; it is never rejected.
  Promise<std::string> RegisterDevice() override;
  bool UnregisterDevice() override;

  std::string ServiceShortName() const override { return "FCM"; }
  std::string ServiceSpecificIdentifier() const override;
  void Register(const std::string& token) override;
  void Unregister() override;
  Promise<std::string> Subscribe(const std::string& topic) override;
  void Unsubscribe(const std::string& topic) override;

  void OnDestroy() override { UnregisterDevice(); }

  bool registered = false;

 private:
  Ref<FirebaseMessageListener> ml_;
};

}  // namespace tresk::support
