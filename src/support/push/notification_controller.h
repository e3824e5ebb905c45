#pragma once

#include "analytics/suppliers.h"
#include "support/push/notification_manager.h"

namespace tresk::support {

/// Reads where a push notification leads, and keeps the push service told of the device's token.
/// It is bound in the container of the whole run.
class NotificationController final : public RefCounted, public analytics::IOpenedPush {
 public:
  using Value = Optional<std::string>;

  static constexpr std::string_view LinkKey = NotificationKeys::ND_Data;
  static constexpr std::string_view PanelKey = "panelID";
  static constexpr std::string_view TabKey = "tab";

  explicit NotificationController(Handle<INotificationManager> notification);

  /// The value of `key` in "a=1&b=2".
  static Value GetLinkParameter(std::string_view linkValue, std::string_view key);

  /// The panel id of the current payload, or empty; it is kept until `RequestLink`.
  const std::string& Link();
  void RequestLink() override;
  bool RequestFinished() const override { return requestFinished_; }
  /// The panel id of a payload, or empty.
  std::string GetLinkData(const Optional<Payload>& notification);
  /// -1 when the link names none.
  int GetTabData() const;

  // Of the current payload; absent until `GetLinkData` has seen one.
  Value GetInfo(std::string_view key) const;
  Value Campaign() const override { return GetInfo(NotificationKeys::ND_Campaign); }
  Value NotificationID() const override { return GetInfo(NotificationKeys::ND_NotificaitonID); }
  Value Message() const { return GetInfo(NotificationKeys::ND_Message); }
  Value Title() const { return GetInfo(NotificationKeys::ND_Title); }
  Value Type() const override { return GetInfo(NotificationKeys::ND_Type); }
  Value Data() const { return GetInfo(NotificationKeys::ND_Data); }
  /// In whole minutes.
  int Delay() const;

  Value GetRemoteInfo(std::string_view key) const;

  Event<const NotificationEventArgs&> notificationReceived;

 private:
  Promise<> KeepTokenInStep();

  Handle<INotificationManager> notificationManager_;
  bool requestFinished_ = false;
  bool retrievedRemote_ = false;
  std::string linkValue_;
};

}  // namespace tresk::support
