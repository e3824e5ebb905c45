#pragma once

#include <string>

#include "data/user/tresk_user.h"
#include "foundation/async/promise.h"
#include "foundation/services/located.h"
#include "platform/base/event.h"
#include "platform/base/ordered_map.h"
#include "platform/base/ordered_set.h"
#include "platform/engine/scene/component.h"
#include "social/friends/friends_records.h"
#include "support/inbox/notification_handler.h"

namespace tresk::cloud {
class IUserManager;
class OnlineStatusManager;
}  // namespace tresk::cloud
namespace tresk::data {
class TableConfig;
struct KorvexFriendsConfig;
}  // namespace tresk::data

namespace tresk::social {

class IKorvexFriends;

/// The player's friends, the players they blocked and those they asked, as the screens use them:
/// `ServiceLocator::FriendsManager()`. Each collection loads once on first use, and every caller
/// meanwhile waits for that load; the `Cached…` getters never wait, and are empty until then.
class FriendsManager : public Component, public support::INotificationHandler<Friend> {
 public:
  using User = Ref<data::TreskUser>;
  using FriendsMap = OrderedMap<std::string, User>;
  using IdSet = OrderedSet<std::string>;
  using Tables = List<Ref<data::TableConfig>>;

  static constexpr std::string_view kInviteModeAsFriend = "InviteModeAsFriend";

  void Inject(Container& container) override;
  void Init(Handle<cloud::IUserManager> userManager);
  void InvalidateFriends();
  void UserDataLoaded(std::string userId);

  /// By status, "Ready" first and offline last, then by name.
  Promise<List<User>> GetAllFriends();
  Promise<List<User>> GetFriendsPage(int page);
  Promise<List<User>> FindFriends(std::string query);
  Promise<IdSet> GetBlockedUsers();
  Promise<> SendFriendRequest(std::string userId);
  Promise<> SendFriendRequest(User user);
  Promise<> FakeAddFriend(User user);
  Promise<> AcceptFriendRequest(std::string playerId);
  Promise<> DeclineFriendRequest(std::string requestId);
  Promise<> RemoveFriend(std::string userId);
  Promise<> RemoveFriend(User user);
  Promise<> BlockUser(std::string userId);
  Promise<> UnblockUser(std::string userId);

  Promise<Tables> GetValidTables(User user);
  bool IsValidTableForInvite(const User& user, const Ref<data::TableConfig>& table) const;
  /// Shows why not, at most once.
  bool CanInviteToPlay(const User& user, const Tables& validTables) const;
  Promise<> InviteToPlay(User user, Optional<bool> treskone = {}, Optional<bool> asFriend = {});

  // The friend requests of the inbox; the server's own notifications are not read.
  Promise<List<Ref<support::INotification>>> LoadNotifications(
      List<net::ApiNotification> rawNotification) override;
  Promise<Ref<support::INotification>> ElaborateNewNotification(Friend requester) override;
  Promise<Ref<support::INotification>> ElaborateNewNotification(
      net::ApiNotification newNotification) override;
  Ref<TreskFriendRequestNotification> ConvertToNotification(const Friend& requester) const;
  Promise<bool> ReadNotification(Ref<support::INotification> notification) override;
  Promise<bool> DeleteNotification(Ref<support::INotification> notification) override;

  FriendsMap CachedFriends() const;
  IdSet CachedBlockedUsers() const;
  IdSet CachedFriendRequests() const;

  /// The user manager's entries for the requests learnt of while the game runs (`OnFriendRequest`):
  /// absent until the first. The inbox builds its own from the friends service.
  Optional<List<Ref<TreskFriendRequestNotification>>> cachedNotifications;

  Event<const std::string&> onFriendAdded;
  Event<const std::string&> onFriendRemoved;
  Event<const std::string&> onFriendBlocked;
  Event<const std::string&> onFriendUnblocked;
  Event<const std::string&> onFriendRequestSent;
  /// A friend's record was taken in afresh from the players' cache (`UserDataLoaded`).
  Event<const std::string&> onFriendUpdated;

 private:
  struct FriendsBox : RefCounted {
    FriendsMap map;
  };
  struct IdsBox : RefCounted {
    IdSet set;
  };

  static Ref<cloud::OnlineStatusManager> OnlineStatusManager();
  static Ref<IKorvexFriends> FriendsService();
  static Promise<Ref<data::KorvexFriendsConfig>> Config();

  Promise<> LoadFriends();
  Promise<Ref<IdsBox>> LoadBlocked();
  Promise<Ref<FriendsBox>> Friends();
  Promise<Ref<IdsBox>> Requests();
  Promise<Ref<IdsBox>> Blocked();
  List<User> Sorted(const FriendsMap& friends) const;
  void Republish(const Ref<FriendsBox>& friends);
  void RepublishRequests(const Ref<IdsBox>& requests);
  void RepublishBlocked(const Ref<IdsBox>& blocked);

  Handle<cloud::IUserManager> userManager_;
  Optional<Promise<Ref<FriendsBox>>> _friends;
  Optional<Promise<Ref<IdsBox>>> _blockedUsers;
  Optional<Promise<Ref<IdsBox>>> _friendRequests;
  /// Which load may still clear a slot when it fails: only the latest.
  int friendsLoads_ = 0;
  int blockedLoads_ = 0;
};

}  // namespace tresk::social

TRESK_LOCATED(FriendsManager, social::FriendsManager)
