/*
 * Reads and sets notification statuses through named server operations. The three setters differ
 * in the operation's name alone and share SetNotificationStatus, which builds the request; their
 * failures reach the caller, while the reading call absorbs its own.
 */
#include "cloud/users/notification_status_calls.h"

#include "cloud/operations.h"

namespace tresk::cloud {
namespace {

Promise<Notification_SetStatusResponse> SetNotificationStatus(const std::string& id,
                                                              const std::string& notificationId,
                                                              DateTime expiry) {
  // `id` names the server operation, not the notification, which travels inside the request.
  return Call<Notification_SetStatusResponse>(
      id, Notification_SetStatusRequest{.notificationId = notificationId, .expiry = expiry});
}

}  // namespace

Promise<NotificationsStatus> GetNotificationsStatus() {
  // The failure ends here without a log entry, so a caller cannot tell it from a truly empty
  // answer.
  return Call<NotificationsStatus>("Notifications_GetNotificationsStatus")
      .Catch(kNoOwner, [](const ErrorPtr&) { return NotificationsStatus{}; });
}

Promise<Notification_SetStatusResponse> Notification_Read(const std::string& notificationId,
                                                          DateTime expiry) {
  return SetNotificationStatus("Notifications_ReadNotification", notificationId, expiry);
}

Promise<Notification_SetStatusResponse> Notification_Delete(const std::string& notificationId,
                                                            DateTime expiry) {
  return SetNotificationStatus("Notifications_DeleteNotification", notificationId, expiry);
}

Promise<Notification_SetStatusResponse> Notification_Claim(const std::string& notificationId,
                                                           DateTime expiry) {
  return SetNotificationStatus("Notifications_ClaimNotification", notificationId, expiry);
}

}  // namespace tresk::cloud
