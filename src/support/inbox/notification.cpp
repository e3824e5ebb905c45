/*
 * Passes read and delete on to the manager with the id alone, and finishes when the manager's call
 * does; no mark changes here.
 */
#include "support/inbox/notification.h"

#include "foundation/services/service_locator.h"
#include "support/inbox/notifications_manager.h"

namespace tresk::support {

Promise<> TreskGenericNotification::OnReadNotification() {
  co_await ServiceLocator::NotificationsManager()->OnNotificationRead(id);
}

Promise<> TreskGenericNotification::OnDeleteNotification() {
  co_await ServiceLocator::NotificationsManager()->OnNotificationDeleted(id);
}

}  // namespace tresk::support
