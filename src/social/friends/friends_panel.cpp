/*
 * Drives the friends panel: its rows, the list that shows them, the balloon of actions on one
 * friend, and the header with its two searches. The delegate holds the context with the friends
 * and raises OnDataUpdated; the scroller answers by redrawing the visible rows or by marking the
 * list for a reload in LateUpdate. During that reload it asks the delegate to fill each cell. Rows
 * and balloon share FriendsManager's checks before an invitation, and the balloon works on a
 * snapshot of the friend's state taken when it opens.
 */
#include "social/friends/friends_panel.h"

#include "cloud/presence/online_status_controller.h"
#include "cloud/presence/online_status_manager.h"
#include "cloud/users/i_tresk_korvex_social_network_manager.h"
#include "cloud/users/user_data_manager.h"
#include "data/config/records/social_configs.h"
#include "data/config/tresk_config.h"
#include "data/tables/table_config.h"
#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "navigation/balloons/balloon_panel.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "social/conversations/friends_conversations_controller.h"
#include "social/conversations/string_args.h"
#include "social/friends/friend_list_controller.h"
#include "social/friends/friends_manager.h"
#include "store/panel/gift_shop_access.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/labels.h"

namespace tresk::social {
namespace {

bool StartsWithPlayer(const std::string& text) { return StartsWithIgnoreCase(text, "player"); }

/// Whether the four-player seat can be chosen: the switch is not in force.
bool TreskoneChoiceOpen() {
  // Reads the configuration without waiting, since the menu is filled in one go. With no
  // configuration the choice stays open.
  const auto config = data::RemoteConfig()->SyncFriendsConfig();
  return !config || !config->deactivatedBlocks.TreskoneChoice();
}

/// Reads a friend's record again: taken in, it reaches the friends' cache and the list's rows
/// (`UserDataLoaded`). Where that fails the rows keep what they showed, and the next return from a
/// match or opening of the list asks again.
Promise<> ReadTheFriendAgain(std::string userId) {
  const auto users = ServiceLocator::UserDataManager();
  if (!users) co_return;
  // The callers let this run on by itself, so the failure is caught and logged here, where nobody
  // else would see it.
  const auto reloaded = co_await Settled(users->Reload(userId));
  if (!reloaded) {
    ServiceLocator::Log()->Warning("[FriendsList] The friend was not read again: {0}",
                                   reloaded.Error().Message());
  }
}

}  // namespace

// The row.

void FriendsListEnhancedScrollElement::Fill(Ref<data::TreskUser> user, bool backgroundEnabled) {
  // Rows are reused for other friends. Without clearing, a row that showed one friend playing and
  // now shows another who is not would take the second for someone back from a match.
  if (!user_ || !user || user_->UserId != user->UserId) shownStatus_.clear();
  user_ = std::move(user);
  Show(background, backgroundEnabled);
  RefreshCellView();
}

void FriendsListEnhancedScrollElement::RefreshCellView() {
  if (!user_) return;
  const std::string status = user_->OnlineStatus();
  // A friend back from a match holds other balances and experience than those first read: their
  // record is read again, and the list shows it as it comes.
  if (shownStatus_ == cloud::OnlineStatusManager::STATUS_PLAYING &&
      status != cloud::OnlineStatusManager::STATUS_PLAYING) {
    ReadTheFriendAgain(user_->UserId).Forget();
  }
  // Stored after the comparison above, so one return from a match causes one new reading however
  // often the row is refreshed.
  shownStatus_ = status;
  if (onlineStatusController) onlineStatusController->SetStatus(status);
  if (userInfoPanel) userInfoPanel->Fill(user_);
  // Grouped by the player's culture and without decimals: 12500 reads 12.500 in Italian.
  if (coinsPanel) coinsPanel->SetText(Format(Culture::Current(), "{0:n0}", user_->coins));
  if (tokensPanel) tokensPanel->SetText(Format(Culture::Current(), "{0:n0}", user_->tokens));
  const auto friends = ServiceLocator::FriendsManager();
  // Comes from the cache, so a blocked friend looks like any other until the blocked players are
  // loaded. A blocked one shows the blocked mark in place of the balances.
  const bool blocked = friends && friends->CachedBlockedUsers().Contains(user_->UserId);
  Show(currenciesContainer, !blocked);
  Show(blockedContainer, blocked);
}

void FriendsListEnhancedScrollElement::OpenTeamInfo() {
  if (!user_ || !user_->HasTeam()) return;
  if (const auto navigator = ServiceLocator::Navigator()) {
    navigator
        ->OpenWith("TeamInfoPanel",
                   MakeRef<navigation::StringPanelContextProviderArgs>(user_->Team().id))
        .Forget();
  }
}

void FriendsListEnhancedScrollElement::OpenContextMenu() {
  if (!user_ || !contextMenuButton) return;
  OpenBalloon().Forget();
}

Promise<> FriendsListEnhancedScrollElement::OpenBalloon() {
  // Kept in the coroutine because the row may be given to another friend during the wait; the
  // balloon must act on the one whose button was pressed.
  const auto user = user_;
  const auto friends = ServiceLocator::FriendsManager();
  Ref<FriendBalloonPanelContext> inner;
  {
    // The cover ends with this block, so it is gone before the balloon opens, and it also goes if
    // finding the tables fails.
    const LoadingCover cover(0.5f);
    const auto tables = co_await friends->GetValidTables(user);
    // The cached sets are read after the wait, so the balloon gets the friend's state as it is
    // just before opening.
    inner =
        MakeRef<FriendBalloonPanelContext>(user, friends->CachedFriends().Contains(user->UserId),
                                           friends->CachedBlockedUsers().Contains(user->UserId),
                                           friends->CachedFriendRequests().Contains(user->UserId),
                                           cloud::UserDataManager::IsBot(user), tables);
  }
  // Below the row, or above it where there is no room, so that the name and level it acts on
  // stay in sight; its pointer stands at its right end, under or over the row's button.
  using Balloon = navigation::BalloonPanelContext;
  const auto context = MakeRef<Balloon>(contextMenuButton, Vector2(1, Balloon::DOWN),
                                        Balloon::BalloonAxis::Vertical, Node(), Vector2{}, inner);
  context->ClearOf = GetNode();
  co_await ServiceLocator::Navigator()->Open(kFriendBalloonPanel, context);
}

void FriendsListEnhancedScrollElement::InviteToPlay() {
  if (!user_) return;
  Invite().Forget();
}

Promise<> FriendsListEnhancedScrollElement::Invite() {
  // Held for the same reason as in OpenBalloon: the row may change hands while the tables are
  // being found.
  const auto user = user_;
  const auto friends = ServiceLocator::FriendsManager();
  List<Ref<data::TableConfig>> tables;
  {
    const LoadingCover cover(0.5f);
    tables = co_await friends->GetValidTables(user);
  }
  // No mode is passed, so the stored invitation preference is left alone, unlike from the
  // balloon's entries.
  if (friends->CanInviteToPlay(user, tables)) co_await friends->InviteToPlay(user);
}

// The data of the list.

void FriendListPanelScrollerDelegate::Fill(Ref<navigation::IPanelContext> context) {
  context_ = context.As<IFriendListContext>();
  // A new context counts as a new opening, so its friends are read again even if the previous one
  // had just read them.
  readThisOpening_.Clear();
  if (!context_) return;
  FollowListed(context_).Forget();
}

Task<> FriendListPanelScrollerDelegate::FollowListed(Ref<IFriendListContext> context) {
  const auto statuses = Services::Get<cloud::OnlineStatusManager>();
  List<std::string> ids;
  // The ids are gathered first so that one Follow call covers the whole list; the statuses are
  // read only after it has finished.
  for (const auto& user : context->Friends()) ids.Add(user->UserId);
  co_await statuses->Follow(ids);
  for (const auto& user : context->Friends()) {
    // The status is written into the user objects, because the rows take it from there. An unknown
    // one becomes an empty string.
    user->SetOnlineStatus(statuses->GetUserOnlineStatus(user->UserId, false).ValueOr(""));
  }
  DataUpdated(true);
}

void FriendListPanelScrollerDelegate::DataUpdated(bool reload) {
  if (reload) {
    // A list that is empty but can still load more shows neither message, as friends may yet come.
    // An empty search result shows the search message, any other empty list the one about having
    // no friends.
    const bool empty = context_ && context_->Friends().IsEmpty() && !context_->CanLoadMore();
    const bool search = context_ && context_->IsSearchResult();
    Show(noFriends, empty && !search);
    Show(noSearchResults, empty && search);
  }
  OnDataUpdated.Raise(reload);
}

void FriendListPanelScrollerDelegate::OnEnable() {
  // Nothing was heard while the panel was disabled, so the list is brought up to date at once.
  DataUpdated(true);
  if (controller)
    controller->onFriendListUpdated.Subscribe(this, &FriendListPanelScrollerDelegate::DataUpdated);
  const auto statuses = Services::GetIfRegistered<cloud::OnlineStatusManager>();
  if (statuses && statuses->Socket) {
    statuses->OnUserOnlineStatusChanged.Subscribe(
        this, &FriendListPanelScrollerDelegate::StatusesChanged);
  }
}

void FriendListPanelScrollerDelegate::OnDisable() {
  if (controller) controller->onFriendListUpdated.Unsubscribe(*this);
  if (const auto statuses = Services::GetIfRegistered<cloud::OnlineStatusManager>()) {
    statuses->OnUserOnlineStatusChanged.Unsubscribe(*this);
  }
}

void FriendListPanelScrollerDelegate::StatusesChanged(
    const OrderedMap<std::string, std::string>& statuses) {
  if (!context_) return;
  for (const auto& user : context_->Friends()) {
    // The map may name only some of the friends; those it does not mention keep the status they
    // had.
    if (const auto* status = statuses.Find(user->UserId)) user->SetOnlineStatus(*status);
  }
  DataUpdated(true);
}

bool FriendListPanelScrollerDelegate::CanLoadMore() const {
  return context_ && context_->CanLoadMore();
}

int FriendListPanelScrollerDelegate::NumberOfCells() const {
  return context_ ? context_->Friends().Count() : 0;
}

void FriendListPanelScrollerDelegate::Fill(ListCell& cell, int dataIndex) {
  // A cell of another kind, or a call without a context, is left as it is.
  auto* row = dynamic_cast<FriendsListEnhancedScrollElement*>(&cell);
  if (!row || !context_) return;
  const auto& user = context_->Friends()[dataIndex];
  row->Fill(user, dataIndex % 2 == 0);
  // The friends are kept from the sign-in on, and a friend's balances may have changed since, by a
  // match whose end came after they were last read: each opening reads again the friends it shows,
  // once each.
  if (!context_->IsSearchResult() && user && !readThisOpening_.Contains(user->UserId)) {
    // Noted before the reading starts. The new record makes the list fill its rows again, and
    // without this mark each filling would start another reading.
    readThisOpening_.Add(user->UserId);
    ReadTheFriendAgain(user->UserId).Forget();
  }
}

// The list.

void FriendListScroller::Awake() {
  if (scroller) scroller->SetSource(this);
}

void FriendListScroller::OnEnable() {
  if (scroller) {
    // Remembers where the player has scrolled to, so that LateUpdate can return there after a
    // reload.
    scroller->onScrolled.Subscribe(this, [this](float position) { position_ = position; });
  }
  if (friendListScrollerDelegate) {
    friendListScrollerDelegate->OnDataUpdated.Subscribe(this, &FriendListScroller::Refresh);
  }
  if (const auto statuses = Services::GetIfRegistered<cloud::OnlineStatusManager>()) {
    // A status change only redraws the rows in sight, which needs no reload of the list.
    statuses->OnUserOnlineStatusChanged.Subscribe(
        this, [this](const OrderedMap<std::string, std::string>&) { Refresh(false); });
  }
  // The list may have changed while nothing was subscribed, so enabling ends in a reload.
  dirty_ = true;
}

void FriendListScroller::OnDisable() {
  if (scroller) scroller->onScrolled.Unsubscribe(*this);
  if (friendListScrollerDelegate) friendListScrollerDelegate->OnDataUpdated.Unsubscribe(*this);
  if (const auto statuses = Services::GetIfRegistered<cloud::OnlineStatusManager>()) {
    statuses->OnUserOnlineStatusChanged.Unsubscribe(*this);
  }
}

void FriendListScroller::Refresh(bool reload) {
  if (reload) {
    // Only marked here: several updates in one frame lead to a single reload in LateUpdate.
    dirty_ = true;
    return;
  }
  if (!scroller) return;
  for (const auto& cell : scroller->ActiveCells()) {
    if (const auto row = cell.As<FriendsListEnhancedScrollElement>()) row->RefreshCellView();
  }
}

void FriendListScroller::LateUpdate() {
  if (!dirty_ || !scroller) return;
  dirty_ = false;
  // Copied before the reload, which starts from the top; a scroll event raised meanwhile would
  // overwrite position_ and lose the player's place.
  const float position = position_;
  scroller->ReloadData(0);
  scroller->SetScrollPosition(position);
}

// The row for more results sits just past the last friend: with 20 friends and more to load, it is
// index 20.
bool FriendListScroller::IsMoreResults(int dataIndex) {
  return friendListScrollerDelegate && friendListScrollerDelegate->CanLoadMore() &&
         dataIndex == friendListScrollerDelegate->NumberOfCells();
}

int FriendListScroller::GetNumberOfCells(ListView&) {
  if (!friendListScrollerDelegate) return 0;
  // One cell more than there are friends while further ones can be loaded: 20 friends give 21
  // cells. This must agree with IsMoreResults, or an index without a friend would reach the
  // delegate.
  return friendListScrollerDelegate->NumberOfCells() +
         (friendListScrollerDelegate->CanLoadMore() ? 1 : 0);
}

float FriendListScroller::GetCellViewSize(ListView&, int dataIndex) {
  // The check comes first because the extra row has no friend behind it, so the delegate must not
  // be asked for its template.
  return IsMoreResults(dataIndex) ? moreResultsTemplate.size
                                  : friendListScrollerDelegate->GetCellTemplate(dataIndex).size;
}

Handle<ListCell> FriendListScroller::GetCellView(ListView& list, int dataIndex) {
  if (IsMoreResults(dataIndex)) return list.GetCellView(moreResultsTemplate);
  const auto cell = list.GetCellView(friendListScrollerDelegate->GetCellTemplate(dataIndex));
  // The list may have no cell to give, and then there is nothing to fill.
  if (cell) friendListScrollerDelegate->Fill(*cell, dataIndex);
  return cell;
}

// The balloon.

void FriendBalloonContextMenuFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto balloon = context.As<navigation::BalloonPanelContext>();
  // Accepts the friend's context wrapped in a balloon's or given directly. With neither, the menu
  // stays as it was.
  const auto inner = balloon ? balloon->Context.As<FriendBalloonPanelContext>()
                             : context.As<FriendBalloonPanelContext>();
  if (!inner) return;
  context_ = inner;
  // A friend who is also blocked is not friendly here: messages, games and gifts are hidden, and
  // what remains is removing and unblocking, besides the mark of a request already sent.
  const bool friendly = inner->isFriend && !inner->isBlocked;
  Show(sendMessageButton, friendly);
  Show(playTresk, friendly);
  Show(playTreskoneWith, friendly);
  // Only the entry for playing against the friend depends on the switch; the one for playing
  // together does not.
  Show(playTreskoneAgainst, friendly && TreskoneChoiceOpen());
  Show(removeFriend, inner->isFriend);
  // Adding is offered only to someone who is no friend, has not been asked and is not blocked.
  // Once asked, the next line shows the mark instead.
  Show(addFriend, !inner->isFriend && !inner->isAdded && !inner->isBlocked);
  Show(friendAdded, inner->isAdded);
  Show(block, !inner->isBlocked);
  Show(unblock, inner->isBlocked);
  Show(gift, friendly && store::GiftShopVisible());
}

void FriendBalloonContextMenuFiller::SendMessage() {
  if (!context_ || !context_->user) return;
  ServiceLocator::Navigator()
      ->OpenWith("ConversationPanel", MakeRef<StringProviderArgs>(context_->user->UserId))
      .Forget();
}

void FriendBalloonContextMenuFiller::Play(bool treskone, bool asFriend) {
  if (!context_) return;
  const auto friends = ServiceLocator::FriendsManager();
  // Uses the tables found when the balloon was opened and does not look for them again.
  // CanInviteToPlay has already told the player why when it says no.
  if (!friends->CanInviteToPlay(context_->user, context_->validTables)) return;
  friends->InviteToPlay(context_->user, treskone, asFriend).Forget();
}

// The flags are treskone, then asFriend. Both are passed explicitly, so each of these three
// entries also overwrites the stored invitation preference.
void FriendBalloonContextMenuFiller::PlayTresk() { Play(false, false); }
void FriendBalloonContextMenuFiller::PlayTreskoneTeam() { Play(true, true); }
void FriendBalloonContextMenuFiller::PlayTreskoneOpponent() { Play(true, false); }

void FriendBalloonContextMenuFiller::AddFriend() {
  if (!context_ || !context_->user) return;
  const auto user = context_->user;
  // A bot is handled by the manager's imitation and skips the list controller.
  if (cloud::UserDataManager::IsBot(user)) {
    ServiceLocator::FriendsManager()->FakeAddFriend(user).Forget();
  } else {
    friendListController->SendFriendRequest(user->UserId).Forget();
  }
  // The balloon closes at once and does not wait for the request, whose outcome arrives through
  // the manager's events.
  ServiceLocator::Navigator()->Back().Forget();
}

void FriendBalloonContextMenuFiller::RemoveFriend() {
  if (!context_ || !context_->user) return;
  // Runs on while the balloon closes, as the block and unblock below do.
  friendListController->RemoveFriend(context_->user->UserId).Forget();
  ServiceLocator::Navigator()->Back().Forget();
}

void FriendBalloonContextMenuFiller::Block() {
  if (!context_ || !context_->user) return;
  friendListController->BlockUser(context_->user->UserId).Forget();
  ServiceLocator::Navigator()->Back().Forget();
}

void FriendBalloonContextMenuFiller::Unblock() {
  if (!context_ || !context_->user) return;
  friendListController->UnblockUser(context_->user->UserId).Forget();
  ServiceLocator::Navigator()->Back().Forget();
}

// The header.

void FriendsPanelFiller::Fill(Ref<navigation::IPanelContext> context) {
  // Without a context there is nothing to list yet, so the reload screen takes its place.
  Show(reloadScreen, !context);
  const auto social = Services::GetIfRegistered<cloud::ITreskKorvexSocialNetworkManager>();
  Show(loginContainer, !social || !social->ConnectedToSocial());
  Show(giftButton, store::GiftShopVisible());
}

void FriendsPanelFiller::OnEndEdit(const std::string& text) {
  // Editing also ends when the field merely loses focus or is cancelled; only the keyboard's Done
  // starts a search.
  if (!searchBar || searchBar->Keyboard() != KeyboardStatus::Done || text.empty()) return;
  FindPlayer(text).Forget();
}

void FriendsPanelFiller::SearchPlayer() {
  if (searchBar) FindPlayer(searchBar->GetText()).Forget();
}

Promise<> FriendsPanelFiller::FindPlayer(std::string text) {
  if (text.empty()) co_return;
  const auto config = co_await data::RemoteConfig()->FriendsConfig();
  // Without a configuration the minimum is 0, so no text is too short.
  const int minimum = config ? config->minSearchLength : 0;
  // Counted in UTF-16 units and before cleaning, so blanks count too. With a minimum of 3, "ab" is
  // refused and "ab " passes.
  if (Utf16Length(text) < minimum) {
    const auto pattern = Localization::TextOr(
        "Friends_SearchQueryTooShort", "Digita almeno {0} caratteri per effettuare la ricerca");
    kit::ShowToast(kit::Literal(Format(Culture::Current(), pattern, minimum)));
    co_return;
  }
  // A text that starts with "player" in any case, such as "Player12", gets a hint and no search.
  // The buttons below still change, so the player can clear the box.
  if (StartsWithPlayer(text)) {
    kit::ShowToast("TryWithPlayerNumber", "CERCA USANDO IL NUMERO GIOCATORE");
  } else if (friendListController) {
    friendListController->SearchFriends(CleanupString(text)).Forget();
  }
  Show(cancelSearchButton, true);
  Show(searchPlayersButton, false);
}

std::string FriendsPanelFiller::CleanupString(const std::string& input) {
  std::string collapsed;
  bool blank = false;
  for (const char character : input) {
    // The cast is required: isspace is undefined for negative values, which the bytes of accented
    // letters can be where char is signed.
    const bool space = std::isspace(static_cast<unsigned char>(character)) != 0;
    // Keeps the first blank of a run, as a plain space, and skips the others; Trim then removes
    // those at the ends. "  a   b " becomes "a b".
    if (space && blank) continue;
    collapsed += space ? ' ' : character;
    blank = space;
  }
  return Trim(collapsed);
}

void FriendsPanelFiller::CancelSearch() {
  LogDebug("CancelSearch called");
  ResetSearchBox();
  // Clearing the box does not bring the friends back by itself; the controller has to reload the
  // list that the search replaced.
  if (friendListController) friendListController->ReloadContext().Forget();
}

void FriendsPanelFiller::ResetSearchBox() {
  // Set without notifying, so that emptying the box does not count as an edit by the player.
  if (searchBar) searchBar->SetTextWithoutNotify("");
  Show(cancelSearchButton, false);
  Show(searchPlayersButton, true);
}

void FriendsPanelFiller::OnEndEditSearchConversation(const std::string& text) {
  if (!searchBarConversation || searchBarConversation->Keyboard() != KeyboardStatus::Done ||
      text.empty()) {
    return;
  }
  FindPlayerInConversations(text);
}

void FriendsPanelFiller::SearchConversation() {
  if (searchBarConversation) FindPlayerInConversations(searchBarConversation->GetText());
}

void FriendsPanelFiller::FindPlayerInConversations(const std::string& text) {
  if (text.empty()) {
    // An empty search here restores the full list of conversations, while an empty player search
    // does nothing.
    ResetSearchConversationBox();
    return;
  }
  if (StartsWithPlayer(text)) {
    kit::ShowToast("TryWithPlayerNumber", "CERCA USANDO IL NUMERO GIOCATORE");
    // Returns before the buttons change, unlike the player search, so the search button stays in
    // place after the hint.
    return;
  }
  if (conversationManager) conversationManager->FindInConversations(CleanupString(text));
  Show(cancelSearchConversationButton, true);
  Show(searchConversationButton, false);
}

void FriendsPanelFiller::CancelSearchConversation() { ResetSearchConversationBox(); }

void FriendsPanelFiller::ResetSearchConversationBox() {
  if (searchBarConversation) searchBarConversation->SetTextWithoutNotify("");
  Show(searchConversationButton, true);
  Show(cancelSearchConversationButton, false);
  // Restores the conversations as well as the box, so cancelling and leaving the panel both end
  // the filter.
  if (conversationManager) conversationManager->ResetConversationList();
}

void FriendsPanelFiller::ExitPanel() {
  // Both searches are cleared on leaving, so the next visit does not start with old text or
  // filtered conversations.
  ResetSearchBox();
  ResetSearchConversationBox();
}

void FriendsPanelFiller::ReloadPanel() {
  // The panel is asked for by name although it may be the one already open, so the option makes
  // the navigator enter it again.
  ServiceLocator::Navigator()->Open(kFriendsPanel, {.forceReenterPanel = true}).Forget();
}

}  // namespace tresk::social
