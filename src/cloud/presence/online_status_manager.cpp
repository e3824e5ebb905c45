/*
 * Sends the player's own status to the server and holds the last known status of each followed
 * user. `AttachToSocket` listens to one socket at a time: a push reaches
 * `UserOnlineStatusChanged`, which updates `_usersOnlineStatus` and raises
 * `OnUserOnlineStatusChanged`. The keys of that map are also the follow list, so together with
 * `_lastSetStatus` it is enough for `Resume` to repeat everything after a dropped link.
 */
#include "cloud/presence/online_status_manager.h"

#include "backend/adapters/i_korvex_client.h"
#include "backend/adapters/i_korvex_socket.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "platform/net/api_errors.h"

namespace tresk::cloud {
namespace {

/// False if the link went before the call was done, which is no error: `Resume` does it again once
/// the link is back, and the game closes the link as it quits.
Task<bool> UnlessTheLinkGoes(Task<> call) {
  const auto done = co_await Settled(call);
  // Only a lost connection becomes `false`; any other error is thrown on to the caller.
  if (!done && !done.Error().Is<net::ConnectionError>()) done.Error().Throw();
  co_return static_cast<bool>(done);
}

}  // namespace

OnlineStatusManager::OnlineStatusManager(Ref<backend::IKorvexClient> client)
    : client_(std::move(client)) {
  // Asks with `acceptNull`, so a user who is not followed has no status here instead of passing
  // for offline.
  data::SetOnlineStatusSource(
      {this, [this](const std::string& userId) { return GetUserOnlineStatus(userId, true); }});
  initialized_ = Initialize();
}

Task<> OnlineStatusManager::Initialize() {
  co_await AttachToSocket();
  // Subscribed after the first attach is done, so a session change cannot start a second one in
  // the middle of it.
  client_->SessionChanged.Subscribe(this, &OnlineStatusManager::AttachToSocket);
}

Task<> OnlineStatusManager::AttachToSocket() {
  const auto socket = co_await client_->NewSocket();
  // Must come before the assignment, since `Detach` works on whatever `Socket` holds; afterwards
  // the old socket would keep its subscriptions.
  Detach();
  Socket = socket;
  Socket->ReceivedStatusPresence.Subscribe(this, &OnlineStatusManager::UserOnlineStatusChanged);
  Socket->Closed.Subscribe(this, [this] { wasDisconnected_ = true; });
  Socket->Connected.Subscribe(this, &OnlineStatusManager::Resume);
  SetOnlineStatus(STATUS_ONLINE).Forget();
}

void OnlineStatusManager::Detach() {
  if (!Socket) return;
  Socket->ReceivedStatusPresence.Unsubscribe(this);
  Socket->Closed.Unsubscribe(this);
  Socket->Connected.Unsubscribe(this);
}

// The server forgets a connection's status, and whom it followed, when that connection ends.
Task<> OnlineStatusManager::Resume() {
  // Does nothing on a connect that follows no close. The flag is cleared before the calls, so a
  // close during them sets it again and the next connect retries.
  if (!std::exchange(wasDisconnected_, false)) co_return;
  const auto resent = Socket->UpdateStatusAsync(_lastSetStatus);
  if (!co_await UnlessTheLinkGoes(WhenAll(resent, FollowKnownUsers()))) co_return;
  OnUserOnlineStatusChanged.Raise(_usersOnlineStatus);
}

Task<> OnlineStatusManager::SetOnlineStatus(std::string status) {
  if (status.empty() || status == _lastSetStatus) co_return;
  // Kept before it is sent, so that `Resume` has it even if the link goes during the call.
  _lastSetStatus = status;
  ServiceLocator::Log()->Debug("[UserManager] Setting online status to {0}", status);
  if (Socket) co_await UnlessTheLinkGoes(Socket->UpdateStatusAsync(status));
}

Task<> OnlineStatusManager::Follow(List<std::string> usersId) {
  bool isAnyNew = false;
  // A new user counts as offline until the server answers; one already known keeps the present
  // status. `|=` does not short-circuit, so every id is added.
  for (const std::string& id : usersId) isAnyNew |= _usersOnlineStatus.TryAdd(id, STATUS_OFFLINE);
  return isAnyNew ? FollowKnownUsers() : Task<>::Completed();
}

// Asks for all known users again, not just new ones, in requests of `PAGE_SIZE`: 200 users make
// chunks of 85, 85 and 30.
Task<> OnlineStatusManager::FollowKnownUsers() {
  const List<std::string> ids = _usersOnlineStatus.Keys();
  List<Task<>> chunks;
  for (int first = 0; first < ids.Count(); first += PAGE_SIZE) {
    chunks.Add(FollowUserChunk(ids.Skip(first).Take(PAGE_SIZE)));
  }
  return WhenAll(chunks);
}

Task<> OnlineStatusManager::FollowUserChunk(List<std::string> usersId) {
  const net::Status now = co_await Socket->FollowUsersAsync(usersId);
  for (const std::string& id : usersId) {
    const auto presence = now.Presences.FindLast([&](const auto& one) { return one.UserId == id; });
    // Looked up after the wait, because `Unfollow` may have removed the user meanwhile and the
    // answer must not bring them back.
    if (auto* status = _usersOnlineStatus.Find(id)) {
      *status = presence ? presence->Status : STATUS_OFFLINE;
    }
  }
}

Task<> OnlineStatusManager::Unfollow(List<std::string> usersId) {
  usersId.RemoveAll([](const std::string& id) { return id.empty(); });
  // Removed before the request, so a push that still arrives for these users finds no entry and is
  // ignored.
  for (const std::string& id : usersId) _usersOnlineStatus.Remove(id);
  if (Socket && !usersId.IsEmpty()) co_await Socket->UnfollowUsersAsync(usersId);
}

Task<> OnlineStatusManager::UnfollowAll() { return Unfollow(_usersOnlineStatus.Keys()); }

void OnlineStatusManager::UserOnlineStatusChanged(const net::StatusPresenceEvent& presences) {
  // Leaves go first, so that whoever left and joined again ends with the joined status.
  for (const net::UserPresence& left : presences.Leaves) {
    if (auto* status = _usersOnlineStatus.Find(left.UserId)) *status = STATUS_OFFLINE;
  }
  for (const net::UserPresence& joined : presences.Joins) {
    if (auto* status = _usersOnlineStatus.Find(joined.UserId)) *status = joined.Status;
  }
  OnUserOnlineStatusChanged.Raise(_usersOnlineStatus);
}

Optional<std::string> OnlineStatusManager::GetUserOnlineStatus(const std::string& userId,
                                                               bool acceptNull) const {
  const auto me = data::CurrentUser();
  if (me && me->UserId == userId) return STATUS_ONLINE;
  if (const auto* status = _usersOnlineStatus.Find(userId)) return *status;
  return acceptNull ? Optional<std::string>() : STATUS_OFFLINE;
}

// The order matters: `UnfollowAll` takes its ids from the map, so it runs before `Clear`.
void OnlineStatusManager::TearDown() {
  // Nobody is left to hear of a failure: the socket is usually about to close too.
  if (Socket && Socket->IsConnected()) static_cast<void>(UnfollowAll());
  Detach();
  client_->SessionChanged.Unsubscribe(this);
  _usersOnlineStatus.Clear();
}

void OnlineStatusManagerProvider::TearDown() {
  // The service is lazy, so there may be no instance to tear down.
  if (instance) instance->TearDown();
  LazyScriptableService::TearDown();
}

Ref<OnlineStatusManager> OnlineStatusManagerProvider::CreateInstance() {
  return MakeRef<OnlineStatusManager>(Services::Get<backend::IKorvexClient>());
}

}  // namespace tresk::cloud
