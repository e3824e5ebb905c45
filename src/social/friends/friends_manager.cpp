/*
 * Keeps the player's friends, the requests they sent and the players they blocked, each as a
 * promise in an optional slot. LoadFriends fills the first two from one server answer and
 * LoadBlocked fills the third, while Friends, Requests and Blocked start a load only where a slot
 * is empty. A change first waits for the friends service, then edits the box that the promise
 * holds, republishes it and raises its event, so that listeners find the new state.
 * InvalidateFriends empties the slots at login and logout. The rest checks invitations to a table
 * and turns pending requests into inbox entries.
 */
#include "social/friends/friends_manager.h"

#include "cloud/i_user_manager.h"
#include "cloud/presence/online_status_manager.h"
#include "cloud/users/user_data_manager.h"
#include "data/config/records/social_configs.h"
#include "data/config/tresk_config.h"
#include "data/tables/table_config.h"
#include "data/tables/tables_service.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "foundation/time/now_provider.h"
#include "match/join/choose_table_context.h"
#include "match/table/tables_manager.h"
#include "navigation/navigator.h"
#include "platform/base/text.h"
#include "social/conversations/friends_conversations_controller.h"
#include "social/friends/friends_operations.h"
#include "support/inbox/notifications_manager.h"
#include "ui/kit/labels.h"

namespace tresk::social {
namespace {

using User = FriendsManager::User;

// Builds a player from what the record already carries, so listing friends or requests needs no
// further call per player.
User UserOf(const Friend& record) {
  return MakeRef<data::TreskUser>(record.userId, record.userData);
}

}  // namespace

void FriendsManager::Inject(Container&) { Init(ServiceLocator::UserManager()); }

void FriendsManager::Init(Handle<cloud::IUserManager> userManager) {
  userManager_ = std::move(userManager);
  _friends.Reset();
  _blockedUsers.Reset();
  _friendRequests.Reset();
  // Another login can mean another player, whose friends differ, so both login and logout empty
  // the slots.
  if (userManager_) userManager_->LoginLogout.Subscribe(this, &FriendsManager::InvalidateFriends);
  // Whatever loads a player afresh (their card, a batch of records) reaches a friend's record.
  if (const auto users = ServiceLocator::UserDataManager()) {
    users->onUserDataLoaded.Subscribe(
        this, [this](const std::string& userId) { UserDataLoaded(userId); });
  }
}

void FriendsManager::InvalidateFriends() {
  // Raising the counters outdates the loads still under way. If load 1 is running, this makes the
  // counter 2 and the next load takes 3; when load 1 then fails, 1 is not 3, so it leaves the
  // slots of load 3 alone.
  ++friendsLoads_;
  ++blockedLoads_;
  _friends.Reset();
  _blockedUsers.Reset();
  _friendRequests.Reset();
}

// Null where no status manager is registered; LoadFriends and Sorted both check for that.
Ref<cloud::OnlineStatusManager> FriendsManager::OnlineStatusManager() {
  return Services::GetIfRegistered<cloud::OnlineStatusManager>();
}

Ref<IKorvexFriends> FriendsManager::FriendsService() { return Services::Get<IKorvexFriends>(); }

Promise<Ref<data::KorvexFriendsConfig>> FriendsManager::Config() {
  return data::RemoteConfig()->FriendsConfig();
}

// Looks at the promise without waiting. A load that is pending, failed or not yet asked for gives
// an empty map, so an empty answer does not prove that the player has no friends.
FriendsManager::FriendsMap FriendsManager::CachedFriends() const {
  if (_friends && _friends->State() == PromiseState::Fulfilled) return _friends->Result()->map;
  return {};
}

// LoadFriends does not fill this slot, so the set stays empty until something has waited on
// Blocked, even when the friends are already there.
FriendsManager::IdSet FriendsManager::CachedBlockedUsers() const {
  if (_blockedUsers && _blockedUsers->State() == PromiseState::Fulfilled) {
    return _blockedUsers->Result()->set;
  }
  return {};
}

FriendsManager::IdSet FriendsManager::CachedFriendRequests() const {
  if (_friendRequests && _friendRequests->State() == PromiseState::Fulfilled) {
    return _friendRequests->Result()->set;
  }
  return {};
}

// Stores a promise that is already fulfilled, so the next Friends call returns without a load. The
// box is shared: whoever still holds it from an earlier wait sees the edits as well.
void FriendsManager::Republish(const Ref<FriendsBox>& friends) {
  _friends = Promise<Ref<FriendsBox>>::Fulfilled(friends);
}

void FriendsManager::RepublishRequests(const Ref<IdsBox>& requests) {
  _friendRequests = Promise<Ref<IdsBox>>::Fulfilled(requests);
}

void FriendsManager::RepublishBlocked(const Ref<IdsBox>& blocked) {
  _blockedUsers = Promise<Ref<IdsBox>>::Fulfilled(blocked);
}

/// Fills both `_friends` and `_friendRequests` from one call. Every caller that waits on either
/// meanwhile gets the failure too, and the slots are cleared for the next use.
Promise<> FriendsManager::LoadFriends() {
  PromiseResolutionSource<Ref<FriendsBox>> friendsSource;
  PromiseResolutionSource<Ref<IdsBox>> requestsSource;
  // Both slots are set before the first wait. A caller that arrives during the request finds them
  // and waits on the same answer instead of sending a second request.
  _friends = friendsSource.Promise();
  _friendRequests = requestsSource.Promise();
  const int generation = ++friendsLoads_;
  // Settled turns a failure into a value, which leaves room to clear the slots and reject both
  // promises before the error goes on to the caller that started the load.
  const auto answer = co_await Settled(GetAllFriendsLastMessage());
  if (!answer) {
    if (generation == friendsLoads_) {
      _friends.Reset();
      _friendRequests.Reset();
    }
    friendsSource.Reject(answer.Error());
    requestsSource.Reject(answer.Error());
    answer.Error().Throw();
  }
  OrderedMap<std::string, FriendChatConversation> conversations;
  const auto friends = MakeRef<FriendsBox>();
  for (const FriendConversation& entry : answer.Value().friends) {
    // A friend without a conversation is left out of the conversations but still enters the map on
    // the next line.
    if (entry.conversation) conversations.Set(entry.userId, *entry.conversation);
    friends->map.Set(entry.userId, UserOf(entry));
  }
  // The conversations are handed over before the promises are fulfilled, so code that wakes up
  // with the friends finds the controller already supplied.
  if (const auto controller = ServiceLocator::FriendsConversationsController()) {
    controller->InitConversations(conversations);
  }
  const auto requests = MakeRef<IdsBox>();
  for (const Friend& invited : answer.Value().invited) requests->set.Add(invited.userId);
  friendsSource.Fulfill(friends);
  requestsSource.Fulfill(requests);
  // Comes after both promises are fulfilled, so callers waiting on the slots are not held up by
  // the statuses. Only the caller that began the load waits for this step too.
  if (const auto statuses = OnlineStatusManager()) co_await statuses->Follow(friends->map.Keys());
}

Promise<Ref<FriendsManager::FriendsBox>> FriendsManager::Friends() {
  if (!_friends || !_friendRequests) co_await LoadFriends();
  co_return co_await *_friends;
}

Promise<Ref<FriendsManager::IdsBox>> FriendsManager::Requests() {
  if (!_friends || !_friendRequests) co_await LoadFriends();
  co_return co_await *_friendRequests;
}

Promise<Ref<FriendsManager::IdsBox>> FriendsManager::Blocked() {
  // The caller that starts the load takes the box from LoadBlocked itself; those who come later
  // wait on the slot.
  if (!_blockedUsers) co_return co_await LoadBlocked();
  co_return co_await *_blockedUsers;
}

Promise<Ref<FriendsManager::IdsBox>> FriendsManager::LoadBlocked() {
  PromiseResolutionSource<Ref<IdsBox>> source;
  // Set before the request goes out, for the same reason as in LoadFriends: one request serves the
  // callers who come meanwhile.
  _blockedUsers = source.Promise();
  const int generation = ++blockedLoads_;
  const auto answer = co_await Settled(GetBlockedUsersIds());
  if (!answer) {
    if (generation == blockedLoads_) _blockedUsers.Reset();
    source.Reject(answer.Error());
    answer.Error().Throw();
  }
  const auto blocked = MakeRef<IdsBox>();
  blocked->set = answer.Value();
  source.Fulfill(blocked);
  co_return blocked;
}

/// Both ways of listing give one order: status, then name, keeping the map's order on ties.
List<User> FriendsManager::Sorted(const FriendsMap& friends) const {
  const auto statuses = OnlineStatusManager();
  auto users = friends.Values();
  // Prefers the status manager's answer over the one stored on the user. A status the manager does
  // not know becomes an empty string.
  const auto statusOf = [&](const User& user) {
    return statuses ? statuses->GetUserOnlineStatus(user->UserId, false).ValueOr("")
                    : user->OnlineStatus();
  };
  users.Sort([&](const User& x, const User& y) {
    // The arguments are swapped to get descending order. With x "Ready" and y empty, the empty
    // string compares below "Ready", the result is negative and x goes first; unknown statuses
    // therefore end up last.
    const int byStatus = CompareAlphabetically(statusOf(y), statusOf(x));
    if (byStatus != 0) return byStatus < 0;
    return CompareAlphabetically(x->DisplayName(), y->DisplayName()) < 0;
  });
  return users;
}

Promise<List<User>> FriendsManager::GetAllFriends() {
  const auto friends = co_await Friends();
  co_return Sorted(friends->map);
}

Promise<List<User>> FriendsManager::GetFriendsPage(int page) {
  const auto config = co_await Config();
  // Pages hold 15 friends when there is no configuration.
  const int size = config ? config->FriendsPageSize() : 15;
  const auto all = co_await GetAllFriends();
  // Pages count from 0. With 40 friends and a size of 15, page 2 starts at 30 and gives the last
  // 10, while page 3 would start at 45 and gives an empty list, as a negative page does.
  const int start = page * size;
  if (page < 0 || start >= all.Count()) co_return List<User>();
  co_return all.Skip(start).Take(size);
}

Promise<List<User>> FriendsManager::FindFriends(std::string query) {
  const auto all = co_await GetAllFriends();
  // Both sides are lowered, so case does not matter, and the match may stand anywhere in the name.
  // An empty query is found in every name and returns the whole list.
  const auto wanted = ToLower(query);
  co_return all.Where([&](const User& user) {
    return ToLower(user->DisplayName()).find(wanted) != std::string::npos;
  });
}

Promise<FriendsManager::IdSet> FriendsManager::GetBlockedUsers() {
  const auto blocked = co_await Blocked();
  co_return blocked->set;
}

Promise<> FriendsManager::SendFriendRequest(std::string userId) {
  const auto requests = co_await Requests();
  // A player already asked is not asked again, and no event is raised.
  if (requests->set.Contains(userId)) co_return;
  co_await FriendsService()->SendFriendRequest(userId);
  if (FriendsService()->IsFriend(userId)) {
    // That player had asked first, so the request made us friends, and answered theirs: its
    // entry leaves the inbox as an accept's does.
    InvalidateFriends();
    Befriended(userId);
    if (const auto inbox = ServiceLocator::NotificationsManager()) {
      inbox->OnNotificationDeleted(userId).Forget();
    }
    // Raised after the slots were emptied, so a listener that asks for the friends starts a new
    // load instead of getting the list from before.
    onFriendAdded.Raise(userId);
    co_return;
  }
  requests->set.Add(userId);
  RepublishRequests(requests);
  onFriendRequestSent.Raise(userId);
}

Promise<> FriendsManager::SendFriendRequest(User user) {
  if (!user) throw ArgumentNullError("user");
  // Bots take the imitated path, which sends no request to the friends service.
  if (cloud::UserDataManager::IsBot(user)) return FakeAddFriend(user);
  return SendFriendRequest(user->UserId);
}

// Imitates a request to a bot: after half a second the id is marked as asked and the usual event
// is raised. The mark lives only in the shared box, so a later load from the server replaces it.
Promise<> FriendsManager::FakeAddFriend(User user) {
  co_await ServiceLocator::PromiseTimer()->WaitFor(0.5f);
  const std::string id = user && !user->UserId.empty() ? user->UserId : "error";
  const auto requests = co_await Requests();
  requests->set.Add(id);
  RepublishRequests(requests);
  onFriendRequestSent.Raise(id);
}

Promise<> FriendsManager::AcceptFriendRequest(std::string playerId) {
  const auto friends = co_await Friends();
  const auto requests = co_await Requests();
  if (friends->map.Contains(playerId)) co_return;
  // The qualifier is needed: without it the name would find this method, which would call itself,
  // and not the free function that talks to the service.
  co_await social::AcceptFriendRequest(playerId);
  friends->map.Set(playerId, co_await ServiceLocator::UserDataManager()->GetUser(playerId));
  Republish(friends);
  // Remove tells whether the id was in the set, so the requests are republished only when they
  // changed.
  if (requests->set.Remove(playerId)) RepublishRequests(requests);
  onFriendAdded.Raise(playerId);
}

// The three collections stay as they are. The declined request belongs to the other player and
// shows here only as an inbox entry, which the free function drops from the cached ones.
Promise<> FriendsManager::DeclineFriendRequest(std::string requestId) {
  return social::DeclineFriendRequest(requestId);
}

Promise<> FriendsManager::RemoveFriend(std::string userId) {
  const auto friends = co_await Friends();
  // For someone who is not a friend this ends quietly, with no service call and no event.
  if (!friends->map.Contains(userId)) co_return;
  co_await FriendsService()->RemoveFriend(userId);
  friends->map.Remove(userId);
  Republish(friends);
  onFriendRemoved.Raise(userId);
}

Promise<> FriendsManager::RemoveFriend(User user) {
  if (!user || user->UserId.empty()) throw ArgumentNullError("user");
  return RemoveFriend(user->UserId);
}

Promise<> FriendsManager::BlockUser(std::string userId) {
  const auto blocked = co_await Blocked();
  if (blocked->set.Contains(userId)) co_return;
  co_await FriendsService()->BlockFriend(userId);
  blocked->set.Add(userId);
  RepublishBlocked(blocked);
  // Friends and requests are loaded here if they were not yet, because a blocked player has to
  // leave both. The event waits until the three collections agree.
  const auto friends = co_await Friends();
  const auto requests = co_await Requests();
  friends->map.Remove(userId);
  Republish(friends);
  requests->set.Remove(userId);
  RepublishRequests(requests);
  onFriendBlocked.Raise(userId);
}

Promise<> FriendsManager::UnblockUser(std::string userId) {
  const auto blocked = co_await Blocked();
  if (!blocked->set.Contains(userId)) co_return;
  // Unblocking uses the same service call as ending a friendship. The player is not put back among
  // the friends here.
  co_await FriendsService()->RemoveFriend(userId);
  blocked->set.Remove(userId);
  RepublishBlocked(blocked);
  onFriendUnblocked.Raise(userId);
}

void FriendsManager::UserDataLoaded(std::string userId) {
  if (!_friends) return;
  // Then runs once the load has succeeded, so a record that arrives while the friends are still
  // loading is applied to the finished map. Players who are not friends are ignored, since this is
  // called for any player whose data is loaded.
  _friends->Then(this, [this, userId](const Ref<FriendsBox>& friends) {
    const auto cached = ServiceLocator::UserDataManager()->GetCachedUser(userId);
    if (!cached || !friends->map.Contains(userId)) return;
    friends->map.Set(userId, cached);
    Republish(friends);
    onFriendUpdated.Raise(userId);
  });
}

Promise<FriendsManager::Tables> FriendsManager::GetValidTables(User user) {
  if (!user) co_return Tables();
  // The tables are checked against the record that the user data manager returns, not against the
  // one passed in.
  const User refreshed = co_await ServiceLocator::UserDataManager()->GetUser(user);
  const auto me = ServiceLocator::UserManager()->CurrentUser();
  const auto tables = Services::Get<data::ITreskKorvexTablesService>()->GetAll(
      me ? me->league.currentLeague : 0, true);
  co_return tables.Where(
      [&](const Ref<data::TableConfig>& table) { return IsValidTableForInvite(refreshed, table); });
}

bool FriendsManager::IsValidTableForInvite(const User& user,
                                           const Ref<data::TableConfig>& table) const {
  if (!user || !table) return false;
  const auto me = ServiceLocator::UserManager()->CurrentUser();
  const bool currencies = (me && me->IsCurrenciesUser) || user->IsCurrenciesUser;
  // One of the two players being a currencies user is enough to rule this table out; the other's
  // flag does not matter.
  if (currencies && table->material == "Table_0") return false;
  if (!table->canInvite) return false;
  const auto tables = ServiceLocator::TablesManager();
  // Both sides must be able to play: first the current player, then the invited one.
  if (!tables || !tables->CanPlay(table)) return false;
  return tables->CanPlay(table, user);
}

bool FriendsManager::CanInviteToPlay(const User& user, const Tables& validTables) const {
  if (!user) return false;
  // Relies on the cached getters, which do not wait: until the friends are loaded, any player is
  // refused here as not a friend. Each refusal returns at once, which is what keeps it to one
  // message.
  if (!CachedFriends().Contains(user->UserId)) {
    kit::ShowToast("CantInviteNotFriend", "Non puoi invitare questo utente perché non è tuo amico");
    return false;
  }
  if (CachedBlockedUsers().Contains(user->UserId)) {
    kit::ShowToast("CantInviteBlocked", "Non puoi invitare un utente bloccato");
    return false;
  }
  if (user->OnlineStatus() == cloud::OnlineStatusManager::STATUS_PLAYING) {
    kit::ShowToast("CantInvitePlaying", "Non puoi invitare una persona mentre sta giocando");
    return false;
  }
  // The tables come last, so their message appears only for a friend who is neither blocked nor
  // playing.
  if (!validTables.IsEmpty()) return true;
  kit::ShowToast("CantInviteNoCurrencies", "L'utente non ha abbastanza monete/gettoni per giocare");
  return false;
}

Promise<> FriendsManager::InviteToPlay(User user, Optional<bool> treskone,
                                       Optional<bool> asFriend) {
  // Without a value the stored preference stays as the last invitation left it; an explicit false
  // is stored like a true.
  if (asFriend) BetterPrefs::SetBool(kInviteModeAsFriend, *asFriend, true);
  const auto args = MakeRef<match::ChooseTableContextProviderArgs>();
  args->invitedUser = user;
  args->treskone = treskone;
  return ServiceLocator::Navigator()->OpenWith(match::kChooseTablePanel, args,
                                               {.forceUpdateContext = true});
}

Promise<List<Ref<support::INotification>>> FriendsManager::LoadNotifications(
    List<net::ApiNotification>) {
  const auto pending = co_await FriendsService()->GetPendingFriendRequests();
  List<Ref<support::INotification>> notifications;
  for (const Friend& requester : pending) notifications.Add(ConvertToNotification(requester));
  co_return notifications;
}

Promise<Ref<support::INotification>> FriendsManager::ElaborateNewNotification(Friend requester) {
  return Promise<Ref<support::INotification>>::Fulfilled(ConvertToNotification(requester));
}

Promise<Ref<support::INotification>> FriendsManager::ElaborateNewNotification(
    net::ApiNotification) {
  // Nothing in the inbox is made from a server notification here, so the answer is null, at once.
  return Promise<Ref<support::INotification>>::Fulfilled(nullptr);
}

Ref<TreskFriendRequestNotification> FriendsManager::ConvertToNotification(
    const Friend& requester) const {
  const auto notification = MakeRef<TreskFriendRequestNotification>();
  // The requester's user id doubles as the entry's id. DeclineFriendRequest depends on this, as it
  // sends that id to the service and finds the cached entry by it.
  notification->id = requester.userId;
  notification->receiver = UserOf(requester);
  // The date is the moment of conversion, not that of the request, so converting the same request
  // again gives a later date.
  notification->dateTime = ServiceLocator::NowProvider()->UtcNow().ToString("O");
  return notification;
}

Promise<bool> FriendsManager::ReadNotification(Ref<support::INotification>) {
  return Promise<bool>::Fulfilled(true);
}

Promise<bool> FriendsManager::DeleteNotification(Ref<support::INotification>) {
  // No deletion is sent from here: the inbox is refreshed instead. A failed refresh is logged and
  // answered with false, not thrown.
  const auto refreshed =
      co_await Settled(ServiceLocator::NotificationsManager()->ForceRefreshContext());
  if (!refreshed) {
    ServiceLocator::Log()->LogException(refreshed.Error());
    co_return false;
  }
  co_return true;
}

}  // namespace tresk::social
