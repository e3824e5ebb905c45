#pragma once

#include "data/services/notification_hooks.h"
#include "platform/base/ref.h"

namespace tresk {

/// The server's hooks as a test sets them, without a server to read them from.
class FakeNotificationHooks final : public RefCounted, public data::ITreskNotificationHook {
 public:
  Task<> Initialized() const override { return Task<>::Completed(); }
  const List<data::QuickNotification>& GetNotifications() const override { return hooks_; }
  void SetNotifications(List<data::QuickNotification> notifications) override {
    hooks_ = std::move(notifications);
  }

 private:
  List<data::QuickNotification> hooks_;
};

}  // namespace tresk
