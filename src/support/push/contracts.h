/*
 * Sets the interfaces between the game and a platform's notifications: one obtains the device
 * token, one raises received payloads, one handles registration and topics, and one schedules
 * local notifications. Payloads travel as ordered text pairs inside NotificationEventArgs, while a
 * local notification is a NotificationData. The dummy classes implement the first three.
 */
#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/base/date_time.h"
#include "platform/base/enum_names.h"
#include "platform/base/event.h"
#include "platform/base/ordered_map.h"

// What the notification manager needs of the platform's push and local notification services.
namespace tresk::support {

using Payload = OrderedMap<std::string, std::string>;

/// The entries of a push notification's payload.
struct NotificationKeys {
  // The strings are the payload's own keys and differ from some constant names: ND_Data reads link
  // and ND_Message reads alert.
  static constexpr std::string_view ND_Type = "type";
  static constexpr std::string_view ND_Data = "link";
  static constexpr std::string_view ND_Title = "title";
  static constexpr std::string_view ND_Message = "alert";
  static constexpr std::string_view ND_NotificaitonID = "notificationID";
  static constexpr std::string_view ND_Campaign = "campaign";
  static constexpr std::string_view ND_Delay = "delay";
};

struct NotificationEventArgs {
  Payload Notification;
};

enum class NotificationDataType {
  NONE,
  OPEN_APP,
  OPEN_URL,
  ACCEPT_REJECT,
  SPECIAL_IAP,
  GO_TO,
  MATCH_INVITE,
};
// ParseType goes by these names, so renaming an enumerator changes which text is accepted.
TRESK_ENUM_NAMES(NotificationDataType, NONE, OPEN_APP, OPEN_URL, ACCEPT_REJECT, SPECIAL_IAP, GO_TO,
                 MATCH_INVITE);

/// One local notification.
struct NotificationData {
  /// `NONE` for a name that is no kind's.
  static NotificationDataType ParseType(std::string_view name);

  // True for ACCEPT_REJECT alone; a new kind whose extra data needs translating has to be added
  // here.
  bool ShouldLocalizeExtraData() const { return Type == NotificationDataType::ACCEPT_REJECT; }
  std::string ToString() const;

  std::string Title;
  std::string Message;
  /// Where it leads: "panelID=FoodTruckPanel&tab=2".
  std::string Data;
  std::string NotificationID;
  std::string Campaign;
  NotificationDataType Type = NotificationDataType::NONE;
};

class INotificationService {
 public:
  virtual ~INotificationService() = default;

  /// Gives the device's push token.
  virtual Promise<std::string> RegisterDevice() = 0;
  // The dummy and the Firebase adapter both return true, even when no device was registered
  // before.
  virtual bool UnregisterDevice() = 0;
};

class INotificationReceiver {
 public:
  virtual ~INotificationReceiver() = default;

  // The Firebase adapter raises it both for messages from the SDK and for a payload found in the
  // Android intent.
  Event<const NotificationEventArgs&> GotNotification;
};

class IPushNotificationPlugin {
 public:
  virtual ~IPushNotificationPlugin() = default;

  virtual std::string ServiceShortName() const = 0;
  /// How that service knows this device.
  virtual std::string ServiceSpecificIdentifier() const = 0;
  // The dummy and the Firebase adapter ignore the token; the latter stores its own in
  // RegisterDevice.
  virtual void Register(const std::string& token) = 0;
  virtual void Unregister() = 0;
  // The text it resolves to differs by implementation, so callers can rely only on success or
  // failure.
  virtual Promise<std::string> Subscribe(const std::string& topic) = 0;
  virtual void Unsubscribe(const std::string& topic) = 0;
};

class ILocalNotification {
 public:
  virtual ~ILocalNotification() = default;

  virtual void ScheduleLocalNotification(const NotificationData& notification, DateTime when) = 0;
  virtual void ClearAllNotifications() = 0;
};

// For a host without a push service.

class DummyNotificationService final : public RefCounted, public INotificationService {
 public:
  Promise<std::string> RegisterDevice() override;
  bool UnregisterDevice() override { return true; }
};

// Has no code of its own that raises the event.
class DummyNotificationReceiver final : public RefCounted, public INotificationReceiver {};

class DummyNotificationPlugin final : public RefCounted, public IPushNotificationPlugin {
 public:
  std::string ServiceShortName() const override { return "Dummy"; }
  std::string ServiceSpecificIdentifier() const override { return "DummyToken"; }
  void Register(const std::string& token) override;
  void Unregister() override;
  Promise<std::string> Subscribe(const std::string& topic) override;
  void Unsubscribe(const std::string& topic) override;
};

}  // namespace tresk::support
