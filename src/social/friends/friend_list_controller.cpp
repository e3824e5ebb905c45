/*
 * Keeps the list of users that the friends panel shows and changes it in place for paging,
 * searches and friend events. GetContext makes the cached context from the first page; the later
 * loads write into that same object and raise onFriendListUpdated, so a panel holds on to one
 * context and redraws on the event. Query, page number and cursor together tell where the next
 * page comes from. InvalidateCachedContext can drop the context while a request runs, which is why
 * it is tested again after waits. The aggregate provider joins this list with the conversations.
 */
#include "social/friends/friend_list_controller.h"

#include "cloud/records/social_records.h"
#include "cloud/users/user_data_manager.h"
#include "data/config/records/social_configs.h"
#include "data/config/tresk_config.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "navigation/navigator.h"
#include "platform/base/log.h"
#include "platform/engine/scene/container.h"
#include "social/conversations/friends_conversations_controller.h"
#include "social/friends/friends_manager.h"
#include "social/friends/friends_panel.h"
#include "social/friends/friends_service.h"
#include "ui/kit/labels.h"

namespace tresk::social {
namespace {

// Compares ids, because one player can arrive as different objects from the friends and from a
// player search. Two null references do not count as the same user.
bool SameUser(const Ref<data::TreskUser>& x, const Ref<data::TreskUser>& y) {
  return x && y && x->UserId == y->UserId;
}

}  // namespace

const List<Ref<data::TreskUser>>& FriendsPanelContext::Friends() const {
  // The method returns a reference, so the empty answer needs a list that outlives the call.
  static const List<Ref<data::TreskUser>> kNone;
  return FriendList ? FriendList->Friends() : kNone;
}

void FriendListController::Inject(Container&) {
  friendsManager = ServiceLocator::FriendsManager();
  if (friendsManager) {
    friendsManager->onFriendAdded.Subscribe(this, &FriendListController::FriendAdded);
    friendsManager->onFriendRemoved.Subscribe(this, &FriendListController::FriendRemoved);
    friendsManager->onFriendUpdated.Subscribe(this, &FriendListController::FriendUpdated);
  }
  // The service may not be registered, and the list then simply gets no status changes. The second
  // string of the event is dropped, since a redraw needs only to know that something changed.
  if (const auto service = Services::GetIfRegistered<IKorvexFriends>()) {
    service->FriendStatusChanged.Subscribe(
        this,
        [this](const std::string& userId, const std::string&) { FriendStatusChanged(userId); });
  }
}

void FriendListController::OnDestroy() {
  if (const auto service = Services::GetIfRegistered<IKorvexFriends>()) {
    // The lambda subscribed in Inject captures this, so it has to be gone before the component is.
    service->FriendStatusChanged.Unsubscribe(*this);
  }
}

int FriendListController::PageSize() {
  const auto config = data::RemoteConfig()->SyncFriendsConfig();
  return config ? config->FriendsPageSize() : 15;
}

// Lets go of the controller's reference only: a panel that still holds the old context keeps it,
// but later loads no longer write to it.
void FriendListController::InvalidateCachedContext() {
  _cachedContext = nullptr;
  _currentSearchQuery.clear();
  _currentPage = 0;
}

navigation::ContextPromise FriendListController::GetContext(
    Ref<navigation::IPanelContextProviderArgs>) {
  InvalidateCachedContext();
  try {
    // The full count is needed just to tell whether more pages follow. With 40 friends and a first
    // page of 15, 15 < 40 offers more; with 12 friends on the page, 12 < 12 does not.
    const int all = (co_await friendsManager->GetAllFriends()).Count();
    const auto page = co_await friendsManager->GetFriendsPage(0);
    _cachedContext = MakeRef<FriendListContext>(page, false, false);
    _currentPage = 0;
    _cachedContext->canLoadMore = page.Count() < all;
  } catch (...) {
    LogException(ErrorPtr::Current());
    // Thrown on so that the caller learns of it: the aggregate provider then leaves the friend
    // half out. ReloadContext, which has a list on show already, keeps its failure to the log.
    throw;
  }
  co_return _cachedContext;
}

Promise<> FriendListController::ReloadContext() {
  // An empty query is what marks the plain friend list, so a reload also ends a search.
  _currentSearchQuery.clear();
  _currentPage = 0;
  const LoadingCover cover;
  try {
    const int all = (co_await friendsManager->GetAllFriends()).Count();
    const auto page = co_await friendsManager->GetFriendsPage(0);
    if (!_cachedContext) co_return;
    // Set once more because a load of further rows may have moved it on during the waits.
    _currentPage = 0;
    // The object is updated, not replaced, because the open panel's context refers to this one.
    _cachedContext->friends = page;
    _cachedContext->isSearchResult = false;
    _cachedContext->canLoadMore = page.Count() < all;
    onFriendListUpdated.Raise(true);
  } catch (...) {
    LogException(ErrorPtr::Current());
  }
}

Promise<> FriendListController::LoadMoreFriends() {
  const LoadingCover cover;
  const auto loaded = co_await Settled(LoadMore());
  if (!loaded) {
    LogException(loaded.Error());
    ShowSearchFailed();
    co_return;
  }
  // The value tells the panel what to do: true when rows were added, false when the ones shown are
  // unchanged.
  onFriendListUpdated.Raise(loaded.Value());
}

Promise<bool> FriendListController::LoadMore() {
  // Raised before the request, so page 0 on show leads to page 1, and the -1 that a search sets
  // leads to page 0.
  ++_currentPage;
  const int pageSize = PageSize();
  if (_currentSearchQuery.empty()) {
    const auto page = co_await friendsManager->GetFriendsPage(_currentPage);
    LogDebug("Loaded friends page {0}", _currentPage);
    if (!_cachedContext || page.IsEmpty()) co_return false;
    _cachedContext->friends.AddRange(page);
    const int all = (co_await friendsManager->GetAllFriends()).Count();
    // Counts all rows loaded so far: 30 of 40 friends leaves more to load, 40 of 40 does not.
    _cachedContext->canLoadMore = _cachedContext->friends.Count() < all;
    co_return true;
  }
  // Players are paged by cursor, not by page number. After a search that matched friends the
  // cursor is still empty, so this call starts with the first players found.
  const auto found = co_await ServiceLocator::UserDataManager()->FindPlayers(_currentSearchQuery,
                                                                             pageSize, _cursor);
  LogDebug("Loaded players for search, query {0}, page {1}, count: {2}", _currentSearchQuery,
           _currentPage, found.players.Count());
  if (!_cachedContext) co_return false;
  _cursor = found.cursor;
  for (const auto& player : found.players) {
    // The friends that matched are already listed and can turn up again among all players. If 2 of
    // 15 are listed, 13 rows are added.
    const bool listed = _cachedContext->friends.Any(
        [&](const Ref<data::TreskUser>& user) { return SameUser(user, player); });
    if (!listed) _cachedContext->friends.Add(player);
  }
  // Measured by what came back, not by what was added, so duplicates do not end the paging early.
  // A last page that happens to be full costs one more request, which finds nothing.
  _cachedContext->canLoadMore = found.players.Count() == pageSize;
  co_return true;
}

// The list stays as it was, which would read as the answer: the player is told it is not.
void FriendListController::ShowSearchFailed() {
  kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE...");
}

Promise<> FriendListController::SearchFriends(std::string query) {
  _currentSearchQuery = query;
  // No page of players is loaded yet; the next LoadMore turns this into 0.
  _currentPage = -1;
  // A cursor belongs to the query that gave it and would continue the previous search.
  _cursor.clear();
  const LoadingCover cover;
  const auto searched = co_await Settled(Search(query));
  if (!searched) {
    LogException(searched.Error());
    ShowSearchFailed();
    co_return;
  }
  onFriendListUpdated.Raise(searched.Value());
}

Promise<bool> FriendListController::Search(std::string query) {
  const int pageSize = PageSize();
  const auto matches = co_await friendsManager->FindFriends(query);
  if (!_cachedContext) co_return false;
  if (!matches.IsEmpty()) {
    _cachedContext->friends = matches;
    // The matching friends are all here, but the players beyond them have not been asked for yet:
    // the next load goes on to those.
    _cachedContext->canLoadMore = true;
    _cachedContext->isSearchResult = true;
    co_return true;
  }
  // Reached only when no friend matches. The empty cursor asks for the start of the results.
  const auto found =
      co_await ServiceLocator::UserDataManager()->FindPlayers(query, pageSize, std::string());
  if (!_cachedContext) co_return false;
  _cursor = found.cursor;
  _currentPage = 0;
  // Replaces the list even when nothing was found, so an empty list is the answer to the search.
  _cachedContext->friends = found.players;
  _cachedContext->canLoadMore = _cachedContext->friends.Count() == pageSize;
  _cachedContext->isSearchResult = true;
  co_return true;
}

void FriendListController::FriendAdded(const std::string&) {
  // A reload covers the screen while it waits and ends a search, so it is done only with the panel
  // open.
  if (_cachedContext && ServiceLocator::Navigator()->IsOpen("FriendsPanel")) {
    ReloadContext().Forget();
  }
}

void FriendListController::FriendRemoved(const std::string& userId) {
  if (!_cachedContext) return;
  const int index = _cachedContext->friends.FindIndex(
      [&](const Ref<data::TreskUser>& user) { return user && user->UserId == userId; });
  // Taken out in place, which keeps the pages already loaded. The index is -1 for a user not
  // listed; the event is raised all the same.
  if (index >= 0) _cachedContext->friends.RemoveAt(index);
  onFriendListUpdated.Raise(true);
}

void FriendListController::FriendStatusChanged(const std::string&) {
  onFriendListUpdated.Raise(false);
}

void FriendListController::FriendUpdated(const std::string& userId) {
  if (!_cachedContext || !friendsManager) return;
  const auto fresh = friendsManager->CachedFriends().GetOr(userId);
  const int index = _cachedContext->friends.FindIndex(
      [&](const Ref<data::TreskUser>& user) { return user && user->UserId == userId; });
  if (!fresh || index < 0) return;
  // Compares references, not contents: the same object is already in the list, so there is nothing
  // to replace.
  if (_cachedContext->friends[index] == fresh) return;
  _cachedContext->friends[index] = fresh;
  onFriendListUpdated.Raise(true);
}

Promise<> FriendListController::SendFriendRequest(std::string userId) {
  const LoadingCover cover;
  try {
    co_await friendsManager->SendFriendRequest(userId);
    onFriendListUpdated.Raise(true);
    // A player who had asked first is a friend now: the request was the answer to theirs.
    if (Services::Get<IKorvexFriends>()->IsFriend(userId)) {
      kit::ShowToast("FriendRequestAccepted", "RICHIESTA ACCETTATA");
    } else {
      kit::ShowToast("FriendRequestSent", "RICHIESTA DI AMICIZIA INVIATA");
    }
  } catch (const TooManyInvitesException&) {
    kit::ShowToast("TooManyInvitesException", "ERRORE: TROPPE RICHIESTE DI AMICIZIA INVIATE");
  } catch (const TooManyFriendsException&) {
    kit::ShowToast("TooManyFriendsException", "ERRORE: LIMITE NUMERO AMICI RAGGIUNTO");
  } catch (...) {
    // The two limits have messages of their own above; whatever else fails is shown as a
    // connection error and logged.
    kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE...");
    LogException(ErrorPtr::Current());
  }
}

Promise<> FriendListController::RemoveFriend(std::string userId) {
  const LoadingCover cover;
  try {
    // Raises no list event itself: the row goes in FriendRemoved, which answers the manager's
    // onFriendRemoved.
    co_await friendsManager->RemoveFriend(userId);
    kit::ShowToast("FriendRemoved", "AMICO RIMOSSO");
  } catch (...) {
    LogException(ErrorPtr::Current());
  }
}

Promise<> FriendListController::BlockUser(std::string userId) {
  const LoadingCover cover;
  try {
    co_await friendsManager->BlockUser(userId);
    // The list itself is not changed here; the event makes the panel draw its rows again after the
    // block.
    onFriendListUpdated.Raise(true);
    kit::ShowToast("UserBlocked", "UTENTE BLOCCATO");
  } catch (...) {
    LogException(ErrorPtr::Current());
  }
}

Promise<> FriendListController::UnblockUser(std::string userId) {
  const LoadingCover cover;
  try {
    co_await friendsManager->UnblockUser(userId);
    onFriendListUpdated.Raise(true);
    kit::ShowToast("UserUnblocked", "UTENTE SBLOCCATO");
  } catch (...) {
    LogException(ErrorPtr::Current());
  }
}

void FriendsAggregateContextProvider::Inject(Container& container) {
  friendListController = container.Resolve<FriendListController>();
  conversationManager = ServiceLocator::FriendsConversationsController();
}

navigation::ContextPromise FriendsAggregateContextProvider::GetContext(
    Ref<navigation::IPanelContextProviderArgs>) {
  const auto context = MakeRef<FriendsPanelContext>();
  // Both halves are started before either is awaited, so they load side by side. Each callback
  // holds a reference to the context, which keeps it alive until they have run.
  List<Promise<>> halves;
  if (friendListController) {
    halves.Add(friendListController->GetContext().Then(
        kNoOwner, [context](const Ref<navigation::IPanelContext>& got) {
          context->FriendList = got.As<IFriendListContext>();
          LogDebug("got friends page 0: {0}", context->Friends().Count());
        }));
  }
  if (conversationManager) {
    halves.Add(conversationManager->GetContext().Then(
        kNoOwner, [context](const Ref<navigation::IPanelContext>& got) {
          context->ConversationList = got.As<ConversationListContext>();
        }));
  }
  const auto both = co_await Settled(Promise<>::All(halves));
  // A failure is only logged and the context is still returned: a friend half that stayed null
  // answers an empty list and no further pages.
  if (!both) LogException(both.Error());
  co_return context;
}

}  // namespace tresk::social
