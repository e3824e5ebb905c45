/*
 * Holds a local copy of the player's friend graph and of other players' statuses, and carries
 * changes of it to the server. A session change sets it going: a socket is opened, and its
 * notifications and presence events then update the same maps that the RPC answers fill. Adding,
 * removing and blocking call the server before they touch those maps. Following users waits until
 * a first socket is attached, so a load that brings friends does not finish before then. Lookups
 * by id go through the maps and a cache before they reach the server.
 */
#include "social/friends/friends_service.h"

#include "backend/adapters/i_korvex_client.h"
#include "backend/adapters/i_korvex_socket.h"
#include "foundation/services/services.h"
#include "platform/base/log.h"

namespace tresk::social {

void Friend::Fields(Archive& field) {
  field("userId", userId);
  field("userData", userData);
}

// Text that does not parse, or that parses to something other than an object, such as `[1]`, gives
// the same empty map as no data, so callers cannot tell these cases apart.
OrderedMap<std::string, Json> Friend::UserData() const {
  OrderedMap<std::string, Json> values;
  if (userData.empty()) return values;
  const auto parsed = Json::TryParse(userData);
  if (!parsed || !parsed->IsObject()) return values;
  for (const auto& [key, value] : parsed->Members()) values.Set(key, value);
  return values;
}

void CanAddFriendsRequest::Fields(Archive& field) {
  field("userIds", userIds);
  field("checkFriends", checkFriends);
  field("checkInvited", checkInvited);
}

void CanAddFriendsResponse::Fields(Archive& field) {
  field("result", result);
  field("errorCode", errorCode);
  field("errorMessage", errorMessage);
}

void GetFriendsResponse::Fields(Archive& field) {
  field("friends", friends);
  field("invited", invited);
  field("friendsCursor", friendsCursor);
}

FriendsService::FriendsService(Ref<backend::IKorvexClient> client) : _client(std::move(client)) {
  _client->SessionChanged.Subscribe(this, &FriendsService::OnSessionChanged);
  FriendsInitialized.Raise();
}

void FriendsService::OnSessionChanged(const Ref<net::Session>& session) {
  // A missing session or one without a user id changes nothing: the lists and the remembered
  // account stay until a usable session arrives.
  if (!session || session->UserId.empty()) return;
  // What was gathered belongs to the previous account.
  if (!userId_.empty() && session->UserId != userId_) Reset();
  // Remembered for the comparison above. It is empty before the first session, so that one never
  // triggers a reset, and a renewed session of the same account keeps its lists while the listener
  // is set up again.
  userId_ = session->UserId;
  InitializeNotificationListener().Forget();
}

Task<> FriendsService::InitializeNotificationListener() {
  // A second session can arrive while the first is still waiting for its socket. Cancelling here
  // makes the earlier run stop after its wait, so only the latest one attaches.
  if (_cancelInit) _cancelInit->Cancel();
  _cancelInit = CancellationTokenSource();
  // The token is held locally because `_cancelInit` may be replaced or reset while `NewSocket` is
  // awaited; this run must go on watching its own source.
  const CancellationToken token = _cancelInit->Token();
  const auto socket = co_await _client->NewSocket();
  if (!socket || token.IsCancellationRequested()) co_return;
  // Unsubscribing first keeps one subscription per event even if the client hands back a socket
  // that is already subscribed; otherwise each notification would be handled twice.
  socket->ReceivedNotification.Unsubscribe(*this);
  socket->ReceivedStatusPresence.Unsubscribe(*this);
  socket->ReceivedNotification.Subscribe(this, &FriendsService::OnNotificationReceived);
  socket->ReceivedStatusPresence.Subscribe(this, &FriendsService::OnStatusPresence);
  notificationSocket = socket;
  // Releases the `FollowUsers` calls that wait for a socket, so `notificationSocket` has to be set
  // before this. Later sessions get here again, hence the Try form.
  socketAttached_.TrySetResult();
}

void FriendsService::OnNotificationReceived(const net::ApiNotification& notification) {
  OnNotification(notification).Forget();
}

// The notification is taken by value: the event only lends a reference, and this coroutine still
// reads its data after the first await.
Task<> FriendsService::OnNotification(net::ApiNotification notification) {
  const bool received = notification.Code == FRIEND_REQUEST_RECEIVED_NOTIFICATION_CODE;
  const bool accepted = notification.Code == FRIEND_REQUEST_ACCEPTED_NOTIFICATION_CODE;
  if (!received && !accepted) co_return;
  // A player who was unknown when last looked up may have joined since.
  if (const auto* known = cache.Find(notification.SenderId); known && !*known) {
    // The cache also stores "no such player" answers. Without this removal `GetFriendById` would
    // repeat that answer and the notification would be dropped below.
    cache.Remove(notification.SenderId);
  }
  const auto record = co_await GetFriendById(notification.SenderId);
  if (!record) co_return;
  if (received) {
    pending.Set(record->userId, *record);
    FriendRequestReceived.Raise(*record);
    LogInfo("{0} wants to be your friend", record->userId);
    co_return;
  }
  // The maps change before the event is raised, so a listener that asks `IsFriend` already gets
  // true and `IsAlreadyInvited` false.
  invited.Remove(record->userId);
  friends.Set(record->userId, *record);
  co_await FollowUsers({record->userId}, false);
  FriendRequestAccepted.Raise(*record);
  LogInfo("{0} has accepted your friend request", record->userId);
}

void FriendsService::OnStatusPresence(const net::StatusPresenceEvent& presences) {
  ChangeUserPresence(presences.Joins, presences.Leaves, true);
}

void FriendsService::ChangeUserPresence(const List<net::UserPresence>& joins,
                                        const List<net::UserPresence>& leaves, bool notify) {
  for (const auto& join : joins) {
    LogDebug("{0} has changed its status to {1}", join.UserId, join.Status);
    statuses.Set(join.UserId, join.Status);
    if (notify) FriendStatusChanged.Raise(join.UserId, join.Status);
  }
  for (const auto& leave : leaves) {
    // With joins {A: "lobby"} and leaves {A, B}, A keeps "lobby" and only B is set to "". Without
    // the skip, the leave would overwrite the status that A has just received.
    if (joins.Any([&](const net::UserPresence& join) { return join.UserId == leave.UserId; })) {
      continue;
    }
    LogDebug("{0} has left its status", leave.UserId);
    statuses.Set(leave.UserId, "");
    if (notify) FriendStatusChanged.Raise(leave.UserId, "");
  }
}

FriendList FriendsService::Gathered(bool hasMore) const {
  return {.friends = friends.Values(), .hasMoreFriends = hasMore, .invited = invited.Values()};
}

void FriendsService::Replace(OrderedMap<std::string, Friend>& map, const List<Friend>& records) {
  map.Clear();
  for (const Friend& record : records) map.Set(record.userId, record);
}

// Loads one page per call and returns all that is gathered. If the first answer carries cursor
// "p2", the result says there is more and the next call sends "p2"; an answer with an empty cursor
// ends the paging. From then on calls are answered from the maps, until `Reset`.
Task<FriendList> FriendsService::GetFriends() {
  if (gotAllFriends) co_return Gathered(false);
  const auto answer = co_await _client->RpcAsync<GetFriendsResponse>(
      "Friends_GetFriends", GetFriendsRequest{.cursor = cursor});
  // The first page starts the list again, so that friends who left it are gone.
  if (!cursor) friends.Clear();
  for (const Friend& record : answer.friends) friends.Set(record.userId, record);
  // Unlike the friends, which add up page by page, the invited players are replaced by what each
  // answer holds.
  Replace(invited, answer.invited);
  if (answer.friendsCursor.empty()) {
    cursor.Reset();
    gotAllFriends = true;
  } else {
    cursor = answer.friendsCursor;
  }
  // All gathered ids are passed, as `FollowUsers` leaves out those already followed. No events are
  // raised for these first statuses; callers read them with `GetStatus`.
  co_await FollowUsers(friends.Keys(), false);
  co_return Gathered(!gotAllFriends);
}

Task<FriendList> FriendsService::GetAllFriends() {
  if (gotAllFriends) co_return Gathered(false);
  const auto answer = co_await _client->RpcAsync<GetFriendsResponse>("Friends_GetAllFriends",
                                                                     GetAllFriendRequest{});
  Replace(friends, answer.friends);
  Replace(invited, answer.invited);
  // Drops any half-read paging, since the full list makes its cursor meaningless.
  cursor.Reset();
  gotAllFriends = true;
  if (!followed.IsEmpty()) {
    // A failure is held back until `followed` is cleared. If it were thrown at once, the list
    // would still name the old ids, and a later `FollowUsers` would pass over them.
    const auto unfollowed = co_await Settled(UnfollowUsers(followed, false));
    followed.Clear();
    if (!unfollowed) unfollowed.Error().Throw();
  }
  co_await FollowUsers(friends.Keys(), false);
  co_return Gathered(false);
}

bool FriendsService::IsAlreadyInvited(const std::string& userId) const {
  return invited.Contains(userId);
}

bool FriendsService::IsFriend(const std::string& userId) const { return friends.Contains(userId); }

// Looks in the cache, then in the three maps, and asks the server last. The answer is cached even
// when it is none, so an unknown id costs one request until its entry is removed or the cache is
// cleared.
Task<Optional<Friend>> FriendsService::GetFriendById(std::string userId) {
  if (const auto* cached = cache.Find(userId)) co_return *cached;
  for (const auto* map : {&friends, &invited, &pending}) {
    if (const auto* record = map->Find(userId)) co_return *record;
  }
  const auto answer = co_await _client->RpcAsync<GetFriendResponse>(
      "Friends_GetFriendById", GetFriendRequest{.userId = userId});
  cache.Set(userId, answer.friend_);
  co_return answer.friend_;
}

Task<List<Friend>> FriendsService::GetPendingFriendRequests() {
  const auto answer = co_await _client->RpcAsync<GetPendingResponse>(
      "Friends_GetPendingFriendRequests", GetPendingRequest{});
  // Requests that were withdrawn meanwhile leave with the answer.
  Replace(pending, answer.pending);
  co_return pending.Values();
}

Task<> FriendsService::SendFriendRequest(std::string userId) {
  return SendFriendRequests({std::move(userId)});
}

Task<> FriendsService::SendFriendRequests(List<std::string> userIds) {
  // Players who are friends or already invited are left out, and if nobody remains the server is
  // not asked. Players in `pending` stay in, because a request to them counts as accepting theirs.
  const auto kept = userIds.Where(
      [this](const std::string& id) { return !friends.Contains(id) && !invited.Contains(id); });
  if (kept.IsEmpty()) co_return;
  const auto check = co_await _client->RpcAsync<CanAddFriendsResponse>(
      "Friends_CanAddFriends",
      CanAddFriendsRequest{.userIds = kept, .checkFriends = true, .checkInvited = true});
  if (!check.result) {
    // The two limits get exceptions of their own so that callers can tell them apart; any other
    // code ends as a plain `Error`.
    if (check.errorCode == FriendsError::TOO_MANY_INVITES) throw TooManyInvitesException();
    if (check.errorCode == FriendsError::TOO_MANY_FRIENDS) throw TooManyFriendsException();
    throw Error("");
  }
  co_await _client->AddFriendsAsync(kept);
  for (const std::string& id : kept) {
    const auto record = co_await GetFriendById(id);
    if (!record) continue;
    // The server takes a request to a player who asked us as the acceptance.
    pending.Contains(id) ? friends.Set(id, *record) : invited.Set(id, *record);
  }
  // Has to be worked out before the loop below empties `pending`, which is also what the loop
  // above uses to choose between friend and invited.
  const auto accepted = kept.Where([this](const std::string& id) { return pending.Contains(id); });
  if (!accepted.IsEmpty()) {
    RemoveNotifications(accepted, FRIEND_REQUEST_RECEIVED_NOTIFICATION_CODE).Forget();
  }
  for (const std::string& id : kept) pending.Remove(id);
}

Task<> FriendsService::AcceptFriendRequest(std::string userId) {
  return AcceptFriendRequests({std::move(userId)});
}

Task<> FriendsService::AcceptFriendRequests(List<std::string> userIds) {
  // A request that is pending is always answered: the lists may still hold a friendship or a
  // request of ours that the other player has ended since.
  const auto kept = userIds.Where([this](const std::string& id) {
    // An id in both `pending` and `friends` is kept; one in `friends` alone is dropped, and one in
    // none of the maps is kept too.
    return pending.Contains(id) || (!friends.Contains(id) && !invited.Contains(id));
  });
  if (kept.IsEmpty()) co_return;
  const auto check = co_await _client->RpcAsync<CanAddFriendsResponse>(
      "Friends_CanAddFriends",
      CanAddFriendsRequest{.userIds = kept, .checkFriends = true, .checkInvited = false});
  if (!check.result) {
    if (check.errorCode == FriendsError::TOO_MANY_FRIENDS) throw TooManyFriendsException();
    throw Error("");
  }
  co_await _client->AddFriendsAsync(kept);
  for (const std::string& id : kept) {
    if (const auto record = co_await GetFriendById(id)) friends.Set(id, *record);
    invited.Remove(id);
  }
  // Runs on its own, so accepting neither waits for the inbox clean-up nor fails with it. The list
  // is passed by value and outlives this call.
  RemoveNotifications(kept, FRIEND_REQUEST_RECEIVED_NOTIFICATION_CODE).Forget();
  for (const std::string& id : kept) pending.Remove(id);
  co_await FollowUsers(kept, true);
}

Task<> FriendsService::RemoveFriend(std::string userId) {
  return RemoveFriends({std::move(userId)});
}

Task<> FriendsService::RemoveFriends(List<std::string> userIds) {
  // If this throws, the maps are left as they were. Afterwards each id is removed from all three,
  // so one path serves ending a friendship, declining and withdrawing.
  co_await _client->DeleteFriendsAsync(userIds);
  RemoveNotifications(userIds, FRIEND_REQUEST_RECEIVED_NOTIFICATION_CODE).Forget();
  for (const std::string& id : userIds) {
    pending.Remove(id);
    friends.Remove(id);
    invited.Remove(id);
  }
  co_await UnfollowUsers(userIds, true);
}

Task<> FriendsService::BlockFriend(std::string userId) {
  co_await _client->BlockFriendsAsync({userId});
  pending.Remove(userId);
  friends.Remove(userId);
  invited.Remove(userId);
  co_await UnfollowUsers({userId}, true);
}

/// Reads every page, so that older requests of the same senders go too.
Task<> FriendsService::RemoveNotifications(List<std::string> userIds, int code) {
  List<std::string> ids;
  std::string cursor;
  while (true) {
    const auto page = co_await _client->ListNotificationsAsync(kNotificationPage, cursor);
    for (const auto& notification : page.Notifications) {
      if (notification.Code == code && userIds.Contains(notification.SenderId)) {
        ids.Add(notification.Id);
      }
    }
    // A short page, an empty cursor or a repeated cursor ends the reading; the last guards against
    // an endless loop. With 23 notifications the pages hold 10, 10 and 3, and the third stops it.
    if (page.Notifications.Count() < kNotificationPage || page.CacheableCursor.empty() ||
        page.CacheableCursor == cursor) {
      break;
    }
    cursor = page.CacheableCursor;
  }
  // Deletion waits until all pages are read, so that it cannot shift the entries under the cursor.
  co_await _client->DeleteNotificationsAsync(ids);
}

void FriendsService::SetStatus(std::string status) {
  if (!notificationSocket) return;
  SendStatus(std::move(status)).Forget();
}

Task<> FriendsService::SendStatus(std::string status) {
  // The local reference keeps the same socket through both awaits, even if a new session replaces
  // `notificationSocket` meanwhile.
  const auto socket = notificationSocket;
  if (!socket->IsConnected()) co_await socket->SocketConnected();
  LogInfo("setting status to {0}", status);
  co_await socket->UpdateStatusAsync(status);
}

std::string FriendsService::GetStatus(const std::string& userId) const {
  // An unknown user and one who is offline both read as "".
  return statuses.GetOr(userId, "");
}

Task<> FriendsService::FollowUsers(List<std::string> userIds, bool notify) {
  if (userIds.IsEmpty()) co_return;
  co_await socketAttached_.GetTask();
  auto fresh = userIds.Where([this](const std::string& id) { return !followed.Contains(id); });
  // The ids are marked before the request goes out, so a second call that runs during the await
  // does not follow them again.
  followed.AddRange(fresh);
  do {
    // With 200 new ids the batches are 80, 80 and 40.
    const auto batch = fresh.Take(kFollowBatch);
    fresh = fresh.Skip(batch.Count());
    const auto status = co_await notificationSocket->FollowUsersAsync(batch);
    ChangeUserPresence(status.Presences, {}, notify);
  } while (!fresh.IsEmpty());
}

Task<> FriendsService::UnfollowUsers(List<std::string> userIds, bool notify) {
  if (!notificationSocket) co_return;
  // The batches are cut from a copy because the loop at the end needs the whole list again.
  auto rest = userIds;
  while (!rest.IsEmpty()) {
    const auto batch = rest.Take(kFollowBatch);
    rest = rest.Skip(batch.Count());
    co_await notificationSocket->UnfollowUsersAsync(batch);
  }
  // Without `notify`, `followed` and the statuses are left alone; `GetAllFriends` relies on this
  // and clears `followed` itself.
  if (!notify) co_return;
  for (const std::string& id : userIds) {
    followed.Remove(id);
    if (statuses.Contains(id)) statuses.Set(id, "");
    FriendStatusChanged.Raise(id, "");
  }
}

void FriendsService::Reset() {
  // Must be cleared together with the maps, or `GetFriends` would return the emptied lists as
  // complete.
  gotAllFriends = false;
  cursor.Reset();
  cache.Clear();
  friends.Clear();
  invited.Clear();
  pending.Clear();
  statuses.Clear();
}

void FriendsService::TearDown() {
  // Makes a run that still waits for its socket return before it subscribes this service again.
  if (_cancelInit) _cancelInit->Cancel();
  _cancelInit.Reset();
  _client->SessionChanged.Unsubscribe(*this);
  if (notificationSocket) {
    notificationSocket->ReceivedNotification.Unsubscribe(*this);
    notificationSocket->ReceivedStatusPresence.Unsubscribe(*this);
  }
}

Ref<IKorvexFriends> KorvexFriendsServiceProvider::CreateInstance() {
  const auto service = MakeRef<FriendsService>(Services::Get<backend::IKorvexClient>());
  // The concrete type is kept because `TearDown` is not part of `IKorvexFriends`.
  service_ = service;
  return service;
}

void KorvexFriendsServiceProvider::TearDown() {
  // The handle is empty if no service was ever created.
  if (service_) service_->TearDown();
  LazyScriptableService::TearDown();
}

}  // namespace tresk::social
