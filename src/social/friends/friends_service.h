#pragma once

#include <string>

#include "foundation/services/service_provider.h"
#include "platform/base/archive.h"
#include "platform/base/cancellation.h"
#include "platform/base/errors.h"
#include "platform/base/event.h"
#include "platform/base/ordered_map.h"
#include "platform/base/task.h"

namespace tresk::backend {
class IKorvexClient;
class IKorvexSocket;
}  // namespace tresk::backend
namespace tresk::net {
class Session;
struct ApiNotification;
struct StatusPresenceEvent;
struct UserPresence;
}  // namespace tresk::net

namespace tresk::social {

/// Another player as the friend graph knows them: the id, and the flat public user data as JSON.
struct Friend {
  void Fields(Archive& field);
  /// The parsed `userData`; empty when there is none.
  OrderedMap<std::string, Json> UserData() const;

  std::string userId;
  std::string userData;
};

struct FriendList {
  List<Friend> friends;
  bool hasMoreFriends = false;
  List<Friend> invited;
};

/// The codes with which the server refuses a change of the graph.
struct FriendsError {
  static constexpr int GENERIC = 999;
  static constexpr int TOO_MANY_FRIENDS = 100;
  static constexpr int TOO_MANY_INVITES = 101;
  static constexpr int USER_NOT_FRIEND = 102;
};

class TooManyFriendsException : public Error {
 public:
  explicit TooManyFriendsException(const std::string& message = {})
      : Error(message.empty() ? "Too many friends" : message) {}
};

class TooManyInvitesException : public Error {
 public:
  explicit TooManyInvitesException(const std::string& message = {})
      : Error(message.empty() ? "Too many invites" : message) {}
};

struct CanAddFriendsRequest {
  void Fields(Archive& field);

  List<std::string> userIds;
  bool checkFriends = false;
  bool checkInvited = false;
};

struct CanAddFriendsResponse {
  void Fields(Archive& field);

  bool result = false;
  int errorCode = 0;
  std::string errorMessage;
};

struct GetAllFriendRequest {
  void Fields(Archive&) {}
};

struct GetFriendRequest {
  void Fields(Archive& field) { field("userId", userId); }

  std::string userId;
};

struct GetFriendResponse {
  void Fields(Archive& field) { field("friend", friend_); }

  Optional<Friend> friend_;
};

struct GetFriendsRequest {
  void Fields(Archive& field) { field("cursor", cursor); }

  Optional<std::string> cursor;
};

struct GetFriendsResponse {
  void Fields(Archive& field);

  List<Friend> friends;
  List<Friend> invited;
  std::string friendsCursor;
};

struct GetPendingRequest {
  void Fields(Archive&) {}
};

struct GetPendingResponse {
  void Fields(Archive& field) { field("pending", pending); }

  List<Friend> pending;
};

/// The client's side of the friend graph, from `Services`: requests, friendships and blocks, the
/// list of friends, and the statuses of the friends that the socket follows.
class IKorvexFriends {
 public:
  virtual ~IKorvexFriends() = default;

  Event<> FriendsInitialized;
  Event<const Friend&> FriendRequestReceived;
  Event<const Friend&> FriendRequestAccepted;
  /// A user id, and the status; "" is offline.
  Event<const std::string&, const std::string&> FriendStatusChanged;

  /// Every friend and request gathered so far, with the next page.
  virtual Task<FriendList> GetFriends() = 0;
  virtual Task<FriendList> GetAllFriends() = 0;
  virtual bool IsAlreadyInvited(const std::string& userId) const = 0;
  virtual bool IsFriend(const std::string& userId) const = 0;
  virtual bool HasMoreFriends() const = 0;
  /// None for an id that the server does not know.
  virtual Task<Optional<Friend>> GetFriendById(std::string userId) = 0;
  virtual Task<List<Friend>> GetPendingFriendRequests() = 0;
  virtual Task<> SendFriendRequest(std::string userId) = 0;
  /// Throws TooManyInvitesException or TooManyFriendsException when the server refuses.
  virtual Task<> SendFriendRequests(List<std::string> userIds) = 0;
  virtual Task<> AcceptFriendRequest(std::string userId) = 0;
  virtual Task<> AcceptFriendRequests(List<std::string> userIds) = 0;
  /// Also declines a request, withdraws one, and unblocks.
  virtual Task<> RemoveFriend(std::string userId) = 0;
  virtual Task<> RemoveFriends(List<std::string> userIds) = 0;
  virtual Task<> BlockFriend(std::string userId) = 0;
  virtual void SetStatus(std::string status) = 0;
  virtual std::string GetStatus(const std::string& userId) const = 0;
  virtual void Reset() = 0;
};

class FriendsService final : public RefCounted, public IKorvexFriends {
 public:
  static constexpr int FRIEND_REQUEST_RECEIVED_NOTIFICATION_CODE = -2;
  static constexpr int FRIEND_REQUEST_ACCEPTED_NOTIFICATION_CODE = -3;
  /// The most ids that one follow or unfollow carries.
  static constexpr int kFollowBatch = 80;
  static constexpr int kNotificationPage = 10;

  explicit FriendsService(Ref<backend::IKorvexClient> client);

  Task<FriendList> GetFriends() override;
  Task<FriendList> GetAllFriends() override;
  bool IsAlreadyInvited(const std::string& userId) const override;
  bool IsFriend(const std::string& userId) const override;
  bool HasMoreFriends() const override { return !gotAllFriends; }
  Task<Optional<Friend>> GetFriendById(std::string userId) override;
  Task<List<Friend>> GetPendingFriendRequests() override;
  Task<> SendFriendRequest(std::string userId) override;
  Task<> SendFriendRequests(List<std::string> userIds) override;
  Task<> AcceptFriendRequest(std::string userId) override;
  Task<> AcceptFriendRequests(List<std::string> userIds) override;
  Task<> RemoveFriend(std::string userId) override;
  Task<> RemoveFriends(List<std::string> userIds) override;
  Task<> BlockFriend(std::string userId) override;
  void SetStatus(std::string status) override;
  std::string GetStatus(const std::string& userId) const override;
  void Reset() override;
  void TearDown();

  /// Applies the statuses of a presence event; a leave of a user who also joins is skipped.
  void ChangeUserPresence(const List<net::UserPresence>& joins,
                          const List<net::UserPresence>& leaves, bool notify);

 private:
  void OnSessionChanged(const Ref<net::Session>& session);
  Task<> InitializeNotificationListener();
  Task<> OnNotification(net::ApiNotification notification);
  void OnNotificationReceived(const net::ApiNotification& notification);
  void OnStatusPresence(const net::StatusPresenceEvent& presences);
  Task<> RemoveNotifications(List<std::string> userIds, int code);
  Task<> SendStatus(std::string status);
  Task<> FollowUsers(List<std::string> userIds, bool notify);
  Task<> UnfollowUsers(List<std::string> userIds, bool notify);
  FriendList Gathered(bool hasMore) const;
  static void Replace(OrderedMap<std::string, Friend>& map, const List<Friend>& records);

  Ref<backend::IKorvexClient> _client;
  Ref<backend::IKorvexSocket> notificationSocket;
  TaskCompletionSource<> socketAttached_;
  Optional<CancellationTokenSource> _cancelInit;
  std::string userId_;
  bool gotAllFriends = false;
  Optional<std::string> cursor;
  OrderedMap<std::string, Optional<Friend>> cache;
  OrderedMap<std::string, Friend> friends;
  OrderedMap<std::string, Friend> invited;
  OrderedMap<std::string, Friend> pending;
  List<std::string> followed;
  OrderedMap<std::string, std::string> statuses;
};

class KorvexFriendsServiceProvider final : public LazyScriptableService<IKorvexFriends> {
 public:
  void TearDown() override;

 protected:
  Ref<IKorvexFriends> CreateInstance() override;

 private:
  Handle<FriendsService> service_;
};

}  // namespace tresk::social
