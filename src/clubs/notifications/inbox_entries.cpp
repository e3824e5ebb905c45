/*
 * Marks inbox entries as read or deletes them on the server, then removes the device's reminder if
 * asked. The server call comes first: when it throws, the reminder stays, the error is logged and
 * the caller gets false rather than an exception.
 */
#include "clubs/notifications/inbox_entries.h"

#include "cloud/users/notification_status_calls.h"
#include "foundation/services/services.h"
#include "platform/base/log.h"
#include "support/inbox/notifications_manager.h"
#include "support/notifications/notification_service.h"

namespace tresk::clubs {
namespace {

Promise<> ForgetReminder(std::string id, DeviceReminder reminder) {
  if (reminder == DeviceReminder::Kept) co_return;
  // A missing notification service is no failure: there is then no reminder to remove, and the
  // caller still reports true.
  if (const auto service = Services::GetIfExists<support::ITreskNotificationService>()) {
    co_await service->DeletePermanentNotification(std::move(id));
  }
}

}  // namespace

Promise<bool> ReadInboxEntry(std::string id, DeviceReminder reminder) {
  try {
    co_await cloud::Notification_Read(id, support::NotificationsManager::DefaultExpireTime());
    co_await ForgetReminder(id, reminder);
    co_return true;
  } catch (const Error&) {
    LogException(ErrorPtr::Current());
  }
  co_return false;
}

Promise<bool> DeleteInboxEntry(std::string id, DeviceReminder reminder) {
  try {
    co_await cloud::Notification_Delete(id, support::NotificationsManager::DefaultExpireTime());
    co_await ForgetReminder(id, reminder);
    co_return true;
  } catch (const Error&) {
    LogException(ErrorPtr::Current());
  }
  co_return false;
}

}  // namespace tresk::clubs
