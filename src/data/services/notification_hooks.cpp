/*
 * Looks up and removes hooks by type in the registered hook service, and does nothing when none is
 * registered.
 */
#include "data/services/notification_hooks.h"

#include "foundation/services/services.h"

namespace tresk::data {

QuickNotification FindHook(std::string_view type) {
  const auto hooks = Services::GetIfRegistered<ITreskNotificationHook>();
  if (!hooks) return {};
  return hooks->GetNotifications().FirstOrDefault(
      [type](const QuickNotification& hook) { return hook.type == type; });
}

void DropHooks(std::string_view type) {
  const auto hooks = Services::GetIfRegistered<ITreskNotificationHook>();
  if (!hooks) return;
  // A copy, because the service hands out a const list.
  List<QuickNotification> kept = hooks->GetNotifications();
  const auto ofType = [type](const QuickNotification& hook) { return hook.type == type; };
  // Without a match the list isn't set again.
  if (kept.RemoveAll(ofType) > 0) hooks->SetNotifications(std::move(kept));
}

}  // namespace tresk::data
