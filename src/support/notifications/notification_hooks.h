/*
 * Declares a socket listener that holds the latest hook list, and the provider that creates it
 * behind the data layer's interface. Initialized tells that the subscription stands, not that a
 * list has come.
 */
#pragma once

#include "data/services/notification_hooks.h"
#include "support/notifications/socket_listener.h"

namespace tresk::support {

/// Keeps the hooks that the server pushes, for `data::FindHook` to read.
class TreskNotificationHookService final : public SocketListener,
                                           public data::ITreskNotificationHook {
 public:
  Task<> Initialized() const override { return initialized_.GetTask(); }
  // A reference to the kept list itself, whose contents the next SetNotifications replaces.
  const List<data::QuickNotification>& GetNotifications() const override { return hooks_; }
  void SetNotifications(List<data::QuickNotification> notifications) override;

 private:
  void OnListening() override;
  void OnNotification(const net::ApiNotification& notification) override;

  List<data::QuickNotification> hooks_;
};

using TreskNotificationHookServiceProvider =
    SocketListenerProvider<data::ITreskNotificationHook, TreskNotificationHookService>;

}  // namespace tresk::support
