#pragma once

#include <string_view>

#include "data/services/quick_notification.h"
#include "platform/base/event.h"
#include "platform/base/list.h"
#include "platform/base/task.h"

namespace tresk::data {

/// The player's current hooks, which the server always sends whole. It is found in `Services`;
/// features read one with `TreskUser::GetNotificationCount`.
class ITreskNotificationHook {
 public:
  virtual ~ITreskNotificationHook() = default;

  virtual Task<> Initialized() const = 0;
  virtual const List<QuickNotification>& GetNotifications() const = 0;
  virtual void SetNotifications(List<QuickNotification> notifications) = 0;

  Event<> OnNotificationHookUpdated;
};

/// The first hook of that type; without one, an empty hook, which counts 0.
QuickNotification FindHook(std::string_view type);

/// Drops the hooks of that type, which the server now counts 0, until it next sends them whole:
/// a feature's hooks of a club just left, whose list is lost while the socket is down.
void DropHooks(std::string_view type);

}  // namespace tresk::data
