/*
 * Sends the calls about friends, their messages and player reports, and keeps the cached request
 * entries in step with the answers. Loading friends or gaining one also joins the direct chat with
 * them. The entries live in FriendsManager's cachedNotifications: OnFriendRequest adds to them,
 * accepting or declining takes one away, and each change raises the user manager's
 * NotificationsListChanged.
 */
#include "social/friends/friends_operations.h"

#include "backend/adapters/i_korvex_client.h"
#include "chat/packs/chat_pack_loading.h"
#include "cloud/i_user_manager.h"
#include "data/config/tresk_config.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "social/friends/friends_manager.h"

namespace tresk::social {
namespace {

Ref<backend::IKorvexClient> Client() { return Services::Get<backend::IKorvexClient>(); }
Ref<chat::IKorvexChat> Chat() { return Services::Get<chat::IKorvexChat>(); }
Ref<IKorvexFriends> Friends() { return Services::Get<IKorvexFriends>(); }

/// The joins run on by themselves; a friend whose channel cannot be joined is paged later.
void JoinDirectChat(const std::string& userId) {
  // Forget lets the caller go on at once, so loading a long list of friends does not wait for one
  // join after another.
  Task<>(Chat()->JoinDirectChat(userId, false, false)).Forget();
}

/// Drops the first cached entry that `matches`, and tells of it; an absent cache is left alone.
template <class F>
void ForgetCachedRequest(F matches) {
  // Both the manager and its cache may be absent, and then there is nothing to drop. When no entry
  // matches, the event is not raised either.
  const auto friends = ServiceLocator::FriendsManager();
  if (!friends || !friends->cachedNotifications) return;
  auto& cached = *friends->cachedNotifications;
  const int index = cached.FindIndex(matches);
  if (index < 0) return;
  cached.RemoveAt(index);
  if (const auto users = ServiceLocator::UserManager()) users->NotificationsListChanged.Raise();
}

}  // namespace

void ChatMessagePage::Fields(Archive& field) {
  // These strings are the keys of the exchanged data. Renaming a member is harmless as long as its
  // string stays the same.
  field("messages", messages);
  field("nextCursor", nextCursor);
  field("prevCursor", prevCursor);
  field("cacheableCursor", cacheableCursor);
}

void FriendMessages::Fields(Archive& field) {
  // The base's fields go through the same archive first; without this call the user id and user
  // data would be missing from each summary.
  Friend::Fields(field);
  field("messageList", messageList);
  field("lastMessageRead", lastMessageRead);
  field("lastMessageDeleted", lastMessageDeleted);
}

void FriendListMessages::Fields(Archive& field) {
  field("friends", friends);
  field("invited", invited);
}

void SetMessagesStatus::Fields(Archive& field) {
  // The capitals belong to the keys of this request, unlike those of the other records here, and
  // must be kept.
  field("ChatId", ChatId);
  field("MessageId", MessageId);
  field("Read", Read);
  field("Deleted", Deleted);
}

void UserBan_Data::Fields(Archive& field) {
  field("playerId", playerId);
  field("reportTypes", reportTypes);
}

void UserBan_ReportResponse::Fields(Archive& field) {
  field("result", result);
  field("errorMessage", errorMessage);
}

FriendChatConversation ConversationOf(const FriendMessages& summary) {
  List<FriendChatMessage> messages;
  for (const auto& message : summary.messageList.messages) {
    // Copies four values of each message and keeps the order of the summary.
    messages.Add({message.messageId, message.senderId, message.createTime, message.content});
  }
  return {summary.userId, messages, summary.lastMessageRead, summary.lastMessageDeleted};
}

Promise<FriendListConversations> GetAllFriendsLastMessage() {
  const auto answer =
      co_await Client()->RpcAsync<FriendListMessages>("Friends_GetAllFriendsLastMessage");
  FriendListConversations result{.invited = answer.invited};
  for (const FriendMessages& entry : answer.friends) {
    // Started for each friend in the answer, whether or not the summary holds messages.
    JoinDirectChat(entry.userId);
    FriendConversation converted;
    converted.userId = entry.userId;
    converted.userData = entry.userData;
    // Set for every friend, so one without messages still gets a conversation, with an empty list.
    converted.conversation = ConversationOf(entry);
    result.friends.Add(converted);
  }
  co_return result;
}

Promise<OrderedSet<std::string>> GetBlockedUsersIds() {
  const auto answer =
      co_await Client()->RpcAsync<GetBlockedUserIdsResponse>("TreskUser_GetBlockedUserIds");
  OrderedSet<std::string> ids;
  // The set keeps an id once, should the answer repeat it.
  for (const std::string& id : answer.userIds) ids.Add(id);
  co_return ids;
}

Promise<> AcceptFriendRequest(std::string userId) {
  // The wait comes first: if the service refuses, the exception leaves before the chat is joined
  // or the entry dropped, and the request can still be answered.
  co_await Friends()->AcceptFriendRequest(userId);
  Befriended(userId);
}

void Befriended(const std::string& userId) {
  JoinDirectChat(userId);
  // Matches by the receiver's user id, because a friendship can also come from SendFriendRequest,
  // which knows the player and not an entry. Entries without a receiver are passed over.
  ForgetCachedRequest([&](const Ref<TreskFriendRequestNotification>& entry) {
    return entry->receiver && entry->receiver->UserId == userId;
  });
}

Promise<> DeclineFriendRequest(std::string requestId) {
  // Declining is the service's RemoveFriend applied to the requester, which works because the
  // request's id is that player's user id.
  co_await Friends()->RemoveFriend(requestId);
  ForgetCachedRequest(
      [&](const Ref<TreskFriendRequestNotification>& entry) { return entry->id == requestId; });
}

void OnFriendRequest(const Friend& requester) {
  const auto friends = ServiceLocator::FriendsManager();
  if (!friends) return;
  // The list is created with the first request. Until then the cache is absent, which is a
  // different state from an empty list.
  if (!friends->cachedNotifications) friends->cachedNotifications.Emplace();
  friends->cachedNotifications->Add(friends->ConvertToNotification(requester));
  if (const auto users = ServiceLocator::UserManager()) users->NotificationsListChanged.Raise();
}

void ResetNotificationsCache() {
  const auto friends = ServiceLocator::FriendsManager();
  if (!friends) return;
  // Reset makes the cache absent again, and listeners are told even if it already was.
  friends->cachedNotifications.Reset();
  if (const auto users = ServiceLocator::UserManager()) users->NotificationsListChanged.Raise();
}

Promise<> Friends_SetMessagesStatus(std::string friendId, std::string messageId, bool read,
                                    bool deleted) {
  const SetMessagesStatus request{
      .ChatId = friendId, .MessageId = messageId, .Read = read, .Deleted = deleted};
  return Client()->RpcAsync("Friends_UpdateChatStatus", request);
}

Promise<chat::ChatMessageList> Chat_LoadMessages(std::string friendId, std::string lastMessageId) {
  const auto config = data::RemoteConfig()->SyncFriendChatConfig();
  // A missing configuration or a page size of zero or less gives 20 messages, so the limit is
  // always positive.
  const int limit = config && config->pageSize > 0 ? config->pageSize : 20;
  return Chat()->GetDirectMessages(friendId, limit, false, lastMessageId);
}

Promise<chat::ChatSendMessageResponse> Chat_SendMessage(std::string friendId, std::string content) {
  chat::ChatTextMessage text;
  text.message = content;
  // The text travels as a JSON object under the text message type, not as a bare string.
  const auto message = ToJsonValue(text);
  return Chat()->SendDirectMessage(friendId, chat::ChatMessageContent::CHAT_TEXT_MESSAGE, message,
                                   {});
}

Promise<UserBan_ReportResponse> UserBan_Report(std::string playerId, List<std::string> bans) {
  const UserBan_Data request{.playerId = playerId, .reportTypes = bans};
  // The answer's result and errorMessage are passed on unread, so the caller has to look at them.
  return Client()->RpcAsync<UserBan_ReportResponse>("UserBan_ReportUser", request);
}

}  // namespace tresk::social
