#pragma once

#include "support/notifications/quick_notification.h"
#include "support/notifications/socket_listener.h"

namespace tresk::support {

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

class TreskNotificationHookService final : public SocketListener, public ITreskNotificationHook {
 public:
  Task<> Initialized() const override { return initialized_.GetTask(); }
  const List<QuickNotification>& GetNotifications() const override { return hooks_; }
  void SetNotifications(List<QuickNotification> notifications) override;

 private:
  void OnListening() override;
  void OnNotification(const net::ApiNotification& notification) override;

  List<QuickNotification> hooks_;
};

using TreskNotificationHookServiceProvider =
    SocketListenerProvider<ITreskNotificationHook, TreskNotificationHookService>;

/// The first hook of that type; without one, an empty hook, which counts 0.
QuickNotification FindHook(std::string_view type);

}  // namespace tresk::support
