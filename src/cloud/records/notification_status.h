#pragma once

#include <string>

#include "platform/base/archive.h"
#include "platform/base/date_time.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"

namespace tresk::cloud {

/// "Notification_SetStatus": the notification whose status a call sets, and until when it holds.
struct Notification_SetStatusRequest {
  void Fields(Archive& field);

  std::string notificationId;
  DateTime expiry;
};

/// The base of a feature's own request that also sets a notification's status.
struct NotificationStatusRequest {
  void Fields(Archive& field) { field("notificationData", notificationData); }

  Notification_SetStatusRequest notificationData;
};

/// What the server holds of one notification: read, deleted, its prize claimed.
struct NotificationStatus {
  void Fields(Archive& field);

  std::string id;
  bool read = false;
  bool deleted = false;
  bool claimed = false;
};

struct NotificationsStatus {
  void Fields(Archive& field) { field("notificationsStatus", notificationsStatus); }

  /// The status of the notification of that id, where the server listed it.
  Optional<NotificationStatus> Of(const std::string& id) const {
    return notificationsStatus.Find([&](const NotificationStatus& each) { return each.id == id; });
  }

  List<NotificationStatus> notificationsStatus;
};

struct Notification_SetStatusResponse {
  void Fields(Archive& field) {
    field("completed", completed);
    field("error", error);
  }

  bool completed = false;
  std::string error;
};

/// The expiry as the server reads it: "yyyy-MM-ddTHH:mm:ss.fffZ", with no change of zone.
std::string ExpiryText(DateTime expiry);

}  // namespace tresk::cloud
