#pragma once

#include <string>

#include "foundation/services/service_provider.h"
#include "platform/base/event.h"
#include "platform/base/ordered_map.h"
#include "platform/base/task.h"

namespace tresk::backend {
class IKorvexClient;
class IKorvexSocket;
}  // namespace tresk::backend
namespace tresk::net {
struct StatusPresenceEvent;
}

namespace tresk::cloud {

/// Publishes whether the player is online or playing, and keeps the same of the users whom the
/// screens follow. It is found in `Services`.
class OnlineStatusManager final : public RefCounted {
 public:
  using Statuses = OrderedMap<std::string, std::string>;

  static constexpr const char* STATUS_ONLINE = "Ready";
  static constexpr const char* STATUS_PLAYING = "Playing";
  static constexpr const char* STATUS_OFFLINE = "";
  /// The most users that one request follows.
  static constexpr int PAGE_SIZE = 85;

  explicit OnlineStatusManager(Ref<backend::IKorvexClient> client);

  Task<> Initialized() const { return initialized_; }
  Task<> Follow(List<std::string> usersId);
  Task<> Unfollow(List<std::string> usersId);
  Task<> UnfollowAll();
  /// The offline status is never published: closing the socket says that.
  Task<> SetOnlineStatus(std::string status);
  /// A user who is not followed is offline or, with `acceptNull`, has no status.
  Optional<std::string> GetUserOnlineStatus(const std::string& userId, bool acceptNull) const;
  void TearDown();

  Ref<backend::IKorvexSocket> Socket;
  Event<const Statuses&> OnUserOnlineStatusChanged;

 private:
  Task<> Initialize();
  Task<> AttachToSocket();
  void Detach();
  Task<> Resume();
  Task<> FollowKnownUsers();
  Task<> FollowUserChunk(List<std::string> usersId);
  void UserOnlineStatusChanged(const net::StatusPresenceEvent& presences);

  Ref<backend::IKorvexClient> client_;
  Task<> initialized_;
  std::string _lastSetStatus;
  Statuses _usersOnlineStatus;
  bool wasDisconnected_ = false;
};

class OnlineStatusManagerProvider final : public LazyScriptableService<OnlineStatusManager> {
 public:
  void TearDown() override;

 protected:
  Ref<OnlineStatusManager> CreateInstance() override;
};

}  // namespace tresk::cloud
