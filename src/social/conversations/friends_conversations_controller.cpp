/*
 * Keeps the player's conversations with friends in memory and tells the screens when lists or
 * unread counts change. Summaries that arrive with the friends list become Conversation objects,
 * live messages enter through OnDirectMessage, and older pages are fetched through a server
 * cursor. Read and deleted marks are message ids in the preferences, keyed by player and friend;
 * the position of a mark in a newest-first list gives the unread count or the point where history
 * ends. Until InitConversations has run there is no conversation map, so lookups hand out
 * detached, empty conversations and live messages only raise a count.
 */
#include "social/conversations/friends_conversations_controller.h"

#include "chat/packs/chat_pack_loading.h"
#include "cloud/i_user_manager.h"
#include "cloud/users/user_data_manager.h"
#include "data/config/tresk_config.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/engine/services/preferences.h"
#include "social/friends/friends_manager.h"
#include "social/friends/friends_operations.h"

namespace tresk::social {
namespace {

using Controller = FriendsConversationsController;

// Without a friends manager nobody counts as blocked.
bool IsBlocked(const std::string& userId) {
  const auto friends = ServiceLocator::FriendsManager();
  return friends && friends->CachedBlockedUsers().Contains(userId);
}

}  // namespace

FriendChatMessage::FriendChatMessage(std::string id, std::string from, std::string dateTime,
                                     std::string content)
    : id(std::move(id)),
      from(std::move(from)),
      dateTime(std::move(dateTime)),
      content(std::move(content)) {
  // The body reads the members, not the parameters: the parameter named from has been moved out by
  // now and hides the member, hence this->from below.
  MessagePrefabId = MessageViewId();
  senderId = this->from;
}

DateTime FriendChatMessage::When() const {
  // A time that cannot be parsed becomes the earliest date, so such a conversation sorts to the
  // end of the list.
  return DateTime::TryParse(dateTime).ValueOr(DateTime::MinValue());
}

std::string FriendChatMessage::MessageViewId() const {
  return from == data::CurrentUserId() ? "CHAT_ME" : "CHAT_OTHER";
}

FriendChatMessageList::FriendChatMessageList(const List<FriendChatMessage>& messages,
                                             std::string deletedId)
    : _deletedId(std::move(deletedId)) {
  // False once the deleted mark was met, since everything after it in a newest-first list is
  // deleted too.
  canAppend_ = Keep(messages);
}

// Given m5, m4, m3, m2 with m3 as the mark, this keeps m5 and m4 and returns false. With no mark,
// or a mark that is not in the page, it keeps all and returns true, also for an empty page.
bool FriendChatMessageList::Keep(const List<FriendChatMessage>& messages) {
  for (const FriendChatMessage& message : messages) {
    if (!_deletedId.empty() && message.id == _deletedId) return false;
    _messages.Add(MakeRef<FriendChatMessage>(message));
  }
  return true;
}

void FriendChatMessageList::InsertNewMessage(const FriendChatMessage& message) {
  _messages.Insert(0, MakeRef<FriendChatMessage>(message));
}

FriendChatMessage& FriendChatMessageList::operator[](int index) const {
  // The cast holds because Keep and InsertNewMessage, the two places that add items, both create
  // FriendChatMessage objects.
  return static_cast<FriendChatMessage&>(*_messages[index]);
}

void FriendChatMessageList::AppendOlderMessages(const List<FriendChatMessage>& messages) {
  if (!canAppend_) return;
  canAppend_ = Keep(messages);
}

// Drops the message and everything older, and remembers the id so that later pages stop there as
// well. An id that is not in the list still becomes the mark.
void FriendChatMessageList::Delete(const std::string& id) {
  _deletedId = id;
  const int index = IndexOf(id);
  if (index >= 0) _messages.RemoveRange(index, _messages.Count() - index);
}

bool FriendChatMessageList::Contains(const std::string& id) const { return IndexOf(id) >= 0; }

int FriendChatMessageList::IndexOf(const std::string& id) const {
  for (int index = 0; index < _messages.Count(); ++index) {
    if ((*this)[index].id == id) return index;
  }
  return -1;
}

Optional<FriendChatMessage> ConvertMessage(const chat::ChatMessage& message) {
  const auto content = Json::TryParse(message.content);
  // Content such as {"message":"hi"} gives "hi". Anything that is not an object with a string
  // under that key gives none, and callers skip it.
  if (!content || !content->IsObject() || !(*content)["message"].IsString()) return {};
  return FriendChatMessage(message.messageId, message.senderId, message.createTime,
                           (*content)["message"].AsString());
}

// The conversation.

Controller::Conversation::Conversation(Handle<Controller> controller,
                                       const FriendChatConversation& summary)
    : _controller(std::move(controller)), friendId_(summary.peerId) {
  // The server's marks go into the preferences first, because the list built below reads the
  // deleted mark back from there. Empty marks are not written, so a local one survives.
  if (!summary.lastMessageDeleted.empty()) SetDeletedMessageID(summary.lastMessageDeleted);
  if (!summary.lastMessageRead.empty()) SetLastMessageID(summary.lastMessageRead);
  _messages = FriendChatMessageList(summary.lastMessages, DeletedMessageID());
  _complete = !_messages.CanAppend();
}

Controller::Conversation::Conversation(Handle<Controller> controller, std::string peerId)
    : _controller(std::move(controller)), friendId_(std::move(peerId)) {
  _messages = FriendChatMessageList({}, DeletedMessageID());
}

// Both ids are part of the key, so two players on one device keep separate marks for the same
// friend.
std::string Controller::Conversation::Key(const char* pattern) const {
  return Format(pattern, data::CurrentUserId(), friendId_);
}

std::string Controller::Conversation::DeletedMessageID() const {
  return Preferences::GetString(Key(ConversationDeletedMessageIDKey));
}

void Controller::Conversation::SetDeletedMessageID(const std::string& id) {
  Preferences::SetString(Key(ConversationDeletedMessageIDKey), id);
}

std::string Controller::Conversation::LastMessageID() const {
  return Preferences::GetString(Key(ConversationLastMessageIDKey));
}

void Controller::Conversation::SetLastMessageID(const std::string& id) {
  Preferences::SetString(Key(ConversationLastMessageIDKey), id);
}

Ref<data::TreskUser> Controller::Conversation::Friend() const {
  const auto friends = ServiceLocator::FriendsManager();
  return friends ? friends->CachedFriends().GetOr(friendId_) : nullptr;
}

DateTime Controller::Conversation::LastMessageDate() const {
  return _messages.IsEmpty() ? DateTime::MinValue() : _messages[0].When();
}

// The index of the last read message equals the number of newer ones: with m9, m8, m7 and m7 read,
// the result is 2. With no mark, or one older than the loaded messages, every loaded message
// counts.
int Controller::Conversation::UnreadMessages() const {
  if (_messages.IsEmpty()) return 0;
  const auto last = LastMessageID();
  if (last.empty()) return _messages.Count();
  const int index = _messages.IndexOf(last);
  return index >= 0 ? index : _messages.Count();
}

Promise<int> Controller::Conversation::GetUnreadMessages() {
  if (_messages.IsEmpty() || _messages[0].id == LastMessageID()) co_return 0;
  // A lone message that is not the read mark says little about how many are unread, so a page is
  // loaded first to look for the mark further back.
  if (_messages.Count() == 1) co_await LoadMoreMessages();
  co_return UnreadMessages();
}

void Controller::Conversation::NewMessageReceived(FriendChatMessage message) {
  // Noted before the insertion, as the list is never empty after it. A first message makes the
  // conversation appear in the overall list, which therefore has to be rebuilt.
  const bool wasEmpty = _messages.IsEmpty();
  const bool fromFriend = message.from == friendId_;
  _messages.InsertNewMessage(message);
  if (wasEmpty && _controller) _controller->ResetConversationList();
  // The player's own messages come through here too, but must not raise the unread count.
  if (fromFriend && _controller) _controller->UpdateNotifications(friendId_, 1);
  OnNewMessage.Raise();
}

Promise<chat::ChatSendMessageResponse> Controller::Conversation::SendMessage(std::string content) {
  // Blank text is answered with a default response and never sent. Other text goes out untrimmed.
  if (Trim(content).empty()) {
    return Promise<chat::ChatSendMessageResponse>::Fulfilled(chat::ChatSendMessageResponse{});
  }
  return Chat_SendMessage(friendId_, content);
}

Promise<> Controller::Conversation::LoadMoreMessages() {
  if (_complete) co_return;
  // A second caller waits for the running load and returns without starting its own, so one page
  // is never requested twice from the same cursor.
  if (_loading && load_) {
    static_cast<void>(co_await Settled(*load_));
    co_return;
  }
  _loading = true;
  PromiseResolutionSource<> done;
  load_ = done.Promise();
  const auto page = co_await Settled(Chat_LoadMessages(friendId_, _cursor));
  // The flag and the shared promise are released before the error is thrown; otherwise a failed
  // load would leave the waiters hanging and block every later one. The error reaches the first
  // caller only.
  _loading = false;
  done.Fulfill();
  if (!page) page.Error().Throw();

  // The oldest message so far is about to get an older neighbour, so its stored cell size is
  // dropped.
  if (!_messages.IsEmpty()) _messages[_messages.Count() - 1].InvalidateCellSize();
  List<FriendChatMessage> older;
  for (const auto& message : page.Value().messages) {
    // A message that is not text, which a newer client may send, is left out alone.
    const auto readable = ConvertMessage(message);
    // The first request has an empty cursor and starts at the newest page, which overlaps the
    // summary. Holding m5 and m4, a page of m5 to m2 adds just m3 and m2.
    if (readable && !_messages.Contains(readable->id)) older.Add(*readable);
  }
  _messages.AppendOlderMessages(older);
  _cursor = page.Value().nextCursor;
  // The server's cursor says whether anything is older: a page may hold fewer messages that can be
  // read than it had, and a cursor left empty would start again at the newest page.
  _complete = !_messages.CanAppend() || page.Value().nextCursor.empty();
}

void Controller::Conversation::SetRead() {
  if (_messages.IsEmpty()) return;
  // An empty mark is passed on even with nothing unread, so that the newest message gets recorded.
  if (UnreadMessages() == 0 && !LastMessageID().empty()) return;
  SetLastMessageID(_messages[0].id);
  if (_controller) _controller->UpdateNotifications(friendId_, 0);
  OnReadStatusChanged.Raise();
}

void Controller::Conversation::Delete() {
  if (_messages.IsEmpty()) return;
  // Copied, because the list entry it comes from is removed below. As it is the newest message,
  // deleting from it empties the whole list.
  const std::string id = _messages[0].id;
  Friends_SetMessagesStatus(friendId_, id, false, true).Forget();
  SetDeletedMessageID(id);
  _messages.Delete(id);
  // Paging on would start past the mark and bring the deleted messages back.
  _complete = true;
  _cursor.clear();
  if (_controller) _controller->ResetConversationList();
}

void Controller::Conversation::InvalidateAllMessagesCellSize() {
  for (int index = 0; index < _messages.Count(); ++index) _messages[index].InvalidateCellSize();
}

// The controller.

void Controller::Inject(Container&) { Init(ServiceLocator::UserManager()); }

void Controller::Init(Handle<cloud::IUserManager> userManager) {
  userManager_ = std::move(userManager);
  // Anything left from an earlier user manager is dropped before the subscription that starts a
  // session.
  InvalidateCachedContext();
  if (userManager_) userManager_->OnGSDone.Subscribe(this, &Controller::OnOpenApp);
}

int Controller::PageSize() {
  const auto config = data::RemoteConfig()->SyncFriendChatConfig();
  return config && config->pageSize > 0 ? config->pageSize : 20;
}

void Controller::OnOpenApp() {
  InvalidateCachedContext();
  // With the conversations just dropped, the count starts from an empty map, so listeners are told
  // 0 until new data comes in.
  onNotificationUpdated.Raise(GetNotificationCount());
  // Each open-app subscribes again; the owner is the same, so the message is heard once.
  if (const auto chat = Services::GetIfRegistered<chat::IKorvexChat>()) {
    chat->UserNewMessage.Unsubscribe(*this);
    chat->UserNewMessage.Subscribe(this, &Controller::OnDirectMessage);
  }
  if (const auto friends = ServiceLocator::FriendsManager()) {
    Promise<>(friends->GetAllFriends()).Forget();
  }
}

void Controller::OnDirectMessage(const std::string& peerId, const chat::ChatMessage& message) {
  if (IsBlocked(peerId)) return;
  // No conversation can take the message yet, so it is only counted, and only when the friend sent
  // it.
  if (!_conversations) {
    if (message.senderId == peerId) UpdateNotifications(peerId, 1);
    return;
  }
  const auto converted = ConvertMessage(message);
  if (!converted) return;
  const auto conversation = GetConversation(peerId);
  // A message delivered twice must neither show twice nor count twice as unread.
  if (conversation->MessageList().Contains(converted->id)) return;
  conversation->NewMessageReceived(*converted);
  if (conversation->MessageList().Count() == 1) ConversationListChanged();
}

navigation::ContextPromise Controller::GetContext(Ref<navigation::IPanelContextProviderArgs>) {
  if (const auto friends = ServiceLocator::FriendsManager()) {
    static_cast<void>(co_await friends->GetAllFriends());
  }
  // Checked after the wait, since the cache may have been invalidated meanwhile. The same object
  // is reused and refilled, so whoever holds it sees the new list, and any search result is
  // replaced by the full one.
  if (!_cachedContext) _cachedContext = MakeRef<ConversationListContext>();
  _cachedContext->conversations = ListConversations();
  _cachedContext->isSearchResult = false;
  co_return _cachedContext;
}

void Controller::InvalidateCachedContext() {
  _cachedContext = nullptr;
  _conversations.Reset();
  _notifications.Reset();
}

void Controller::InitConversations(
    const OrderedMap<std::string, FriendChatConversation>& summaries) {
  // Both maps are replaced together. An empty notification map, as opposed to none, keeps
  // Notifications from computing counts itself; the callbacks below fill it in as each
  // conversation answers.
  _conversations = OrderedMap<std::string, Ref<Conversation>>();
  _notifications = OrderedMap<std::string, int>();
  for (const auto& summary : summaries.Values()) {
    _conversations->Set(summary.peerId, MakeRef<Conversation>(this, summary));
  }
  for (const auto& conversation : _conversations->Values()) {
    conversation->GetUnreadMessages()
        .Then(this,
              [this, conversation](int count) {
                // The maps may have been reset while the count was loading, so the check is
                // repeated here. Zero is not stored, because the size of the map is the number of
                // friends with unread messages.
                if (count > 0 && _notifications) {
                  _notifications->Set(conversation->FriendID(), count);
                }
              })
        .Forget();
  }
}

// Null before the conversations exist. Afterwards an unknown friend gets an empty conversation
// that is stored, so later calls return the same object.
Ref<Controller::Conversation> Controller::GetConversation(const std::string& friendId) {
  if (!_conversations) return nullptr;
  if (const auto* found = _conversations->Find(friendId)) return *found;
  return _conversations->Set(friendId, MakeRef<Conversation>(this, friendId));
}

Ref<IConversation> Controller::GetIConversation(const std::string& friendId) {
  if (const auto conversation = GetConversation(friendId)) return conversation;
  // This one is not stored: each call makes a new object. It is enough for sending, which needs
  // just the friend's id, and deleting it does nothing as it has no messages.
  return MakeRef<Conversation>(this, friendId);
}

Promise<Ref<IConversation>> Controller::LoadConversation(std::string friendId) {
  const auto conversation = GetIConversation(friendId);
  const auto profile = ServiceLocator::UserDataManager()->GetUser(friendId);
  // Tops up a short history before the panel opens. With a page size of 20, a conversation of 20
  // messages loads another page and one of 21 does not.
  if (conversation->CanLoadMore() && conversation->MessageList().Count() <= PageSize()) {
    co_await conversation->LoadMoreMessages();
  }
  static_cast<void>(co_await profile);
  co_return conversation;
}

Promise<chat::ChatSendMessageResponse> Controller::SendMessage(std::string recipientId,
                                                               std::string content) {
  return GetIConversation(recipientId)->SendMessage(content);
}

void Controller::DeleteConversation(const std::string& friendId) {
  GetIConversation(friendId)->Delete();
}

List<Ref<IConversation>> Controller::ListConversations() const {
  List<Ref<IConversation>> listed;
  if (!_conversations) return listed;
  for (const auto& conversation : _conversations->Values()) {
    if (!conversation->MessageList().IsEmpty() && !IsBlocked(conversation->FriendID())) {
      listed.Add(conversation);
    }
  }
  listed.Sort([](const Ref<IConversation>& x, const Ref<IConversation>& y) {
    return x->LastMessageDate() > y->LastMessageDate();
  });
  return listed;
}

void Controller::FindInConversations(const std::string& username) {
  if (!_cachedContext) return;
  const auto wanted = ToLower(username);
  _cachedContext->conversations = ListConversations().Where([&](const Ref<IConversation>& item) {
    const auto user = item->Friend();
    // Matches any part of the name, ignoring case, so "ann" finds "Joanna". Conversations whose
    // friend is not in the cached friends are left out, and an empty search text matches all the
    // others.
    return user && ToLower(user->DisplayName()).find(wanted) != std::string::npos;
  });
  _cachedContext->isSearchResult = true;
  onConversationListChanged.Raise(_cachedContext);
}

void Controller::ResetConversationList() {
  GetContext()
      .Then(this,
            [this](const Ref<navigation::IPanelContext>&) {
              onConversationListChanged.Raise(_cachedContext);
            })
      .Forget();
}

void Controller::ConversationListChanged() {
  // A search result on screen is left alone, so an incoming message does not disturb it.
  if (_cachedContext && !_cachedContext->isSearchResult) {
    onConversationListChanged.Raise(_cachedContext);
  }
}

// Built on first use from the conversations at hand. The reference points into the optional, so it
// must not be kept across InvalidateCachedContext or InitConversations.
OrderedMap<std::string, int>& Controller::Notifications() {
  if (!_notifications) {
    _notifications = OrderedMap<std::string, int>();
    if (_conversations) {
      for (const auto& conversation : _conversations->Values()) {
        if (conversation->UnreadMessages() > 0) {
          _notifications->Set(conversation->FriendID(), conversation->UnreadMessages());
        }
      }
    }
  }
  return *_notifications;
}

int Controller::GetNotificationCount() {
  // Reports 0 until the user manager says it is done, whatever the map holds.
  if (!userManager_ || !userManager_->GSIsDone()) return 0;
  return Notifications().Count();
}

void Controller::UpdateNotifications(const std::string& friendId, int delta) {
  auto& notifications = Notifications();
  // A delta below 1 clears the friend's entry, which is how SetRead uses it with 0; a positive one
  // adds up, so 2 unread and a delta of 1 make 3. Listeners receive the number of friends, not of
  // messages.
  if (delta < 1) {
    notifications.Remove(friendId);
  } else {
    notifications.Set(friendId, notifications.GetOr(friendId, 0) + delta);
  }
  onNotificationUpdated.Raise(notifications.Count());
}

}  // namespace tresk::social
