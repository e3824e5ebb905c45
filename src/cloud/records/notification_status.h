#pragma once

#include <string>

#include "platform/base/archive.h"
#include "platform/base/date_time.h"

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

/// The expiry as the server reads it: "yyyy-MM-ddTHH:mm:ss.fffZ", with no change of zone.
std::string ExpiryText(DateTime expiry);

}  // namespace tresk::cloud
