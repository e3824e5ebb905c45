/*
 * Picks the hook notifications out of the socket's stream, parses their JSON content and replaces
 * the kept list with what they hold, then raises an event.
 */
#include "support/notifications/notification_hooks.h"

#include "platform/base/log.h"
#include "support/notifications/notification_codes.h"

namespace tresk::support {
namespace {

struct TreskNotificationHookData {
  void Fields(Archive& field) { field("notifications", notifications); }

  List<data::QuickNotification> notifications;
};

}  // namespace

void TreskNotificationHookService::SetNotifications(List<data::QuickNotification> notifications) {
  // Replaced before the event, so that a handler reading GetNotifications sees the new list.
  hooks_ = std::move(notifications);
  OnNotificationHookUpdated.RaiseGuarded();
}

void TreskNotificationHookService::OnListening() { LogDebug("Notifications Hook Initialzed"); }

void TreskNotificationHookService::OnNotification(const net::ApiNotification& notification) {
  if (notification.Code != TreskNotificationsCodes::Hooks) return;
  RunGuarded([&] {
    // The list is set only after the parsing, so content that cannot be parsed leaves the former
    // one standing.
    SetNotifications(
        FromJson<TreskNotificationHookData>(notification.Content, JsonMode::Fields).notifications);
  });
}

}  // namespace tresk::support
