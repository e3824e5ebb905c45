#pragma once

#include <string>

#include "cloud/records/notification_status.h"
#include "foundation/async/promise.h"
#include "platform/base/date_time.h"

// The status that the server keeps of each notification, which the inbox and the features that
// own a kind of notification read and set.
namespace tresk::cloud {

/// An empty list when the call fails.
Promise<NotificationsStatus> GetNotificationsStatus();
Promise<Notification_SetStatusResponse> Notification_Read(const std::string& notificationId,
                                                          DateTime expiry);
Promise<Notification_SetStatusResponse> Notification_Delete(const std::string& notificationId,
                                                            DateTime expiry);
Promise<Notification_SetStatusResponse> Notification_Claim(const std::string& notificationId,
                                                           DateTime expiry);

}  // namespace tresk::cloud
