#pragma once

#include <string>

#include "support/notifications/notification_codes.h"
#include "support/notifications/socket_listener.h"

namespace tresk::support {

/// The notifications that the game server pushes and stores. It is found in `Services`.
class ITreskNotificationService {
 public:
  virtual ~ITreskNotificationService() = default;

  virtual Task<> Initialized() const = 0;
  /// The stored ones, from at most `iterations` pages. Stale ones are deleted and left out.
  virtual Task<List<net::ApiNotification>> GetAllNotifications(int limitPerIteration,
                                                               int iterations) = 0;
  virtual Task<> DeletePermanentNotification(std::string id) = 0;

  /// Of every code.
  Event<const net::ApiNotification&> OnNotificationReceived;
};

class TreskNotificationService final : public SocketListener, public ITreskNotificationService {
 public:
  Task<> Initialized() const override { return initialized_.GetTask(); }
  Task<List<net::ApiNotification>> GetAllNotifications(int limitPerIteration,
                                                       int iterations) override;
  Task<> DeletePermanentNotification(std::string id) override;

 private:
  void OnListening() override;
  void OnNotification(const net::ApiNotification& notification) override;
  Task<> DeleteNakamaNotifications(List<std::string> toDelete);
};

using TreskNotificationServiceProvider =
    SocketListenerProvider<ITreskNotificationService, TreskNotificationService>;

}  // namespace tresk::support
