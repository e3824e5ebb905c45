#include "social/friends/friends_operations.h"

#include "backend/adapters/i_korvex_client.h"
#include "chat/packs/chat_pack_loading.h"
#include "data/config/tresk_config.h"
#include "foundation/services/services.h"

namespace tresk::social {
namespace {

Ref<backend::IKorvexClient> Client() { return Services::Get<backend::IKorvexClient>(); }
Ref<chat::IKorvexChat> Chat() { return Services::Get<chat::IKorvexChat>(); }
Ref<IKorvexFriends> Friends() { return Services::Get<IKorvexFriends>(); }

/// The joins run on by themselves; a friend whose channel cannot be joined is paged later.
void JoinDirectChat(const std::string& userId) {
  Task<>(Chat()->JoinDirectChat(userId, false, false)).Forget();
}

}  // namespace

void ChatMessagePage::Fields(Archive& field) {
  field("messages", messages);
  field("nextCursor", nextCursor);
  field("prevCursor", prevCursor);
  field("cacheableCursor", cacheableCursor);
}

void FriendMessages::Fields(Archive& field) {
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
    messages.Add({message.messageId, message.senderId, message.createTime, message.content});
  }
  return {summary.userId, messages, summary.lastMessageRead, summary.lastMessageDeleted};
}

Promise<FriendListConversations> GetAllFriendsLastMessage() {
  const auto answer =
      co_await Client()->RpcAsync<FriendListMessages>("Friends_GetAllFriendsLastMessage");
  FriendListConversations result{.invited = answer.invited};
  for (const FriendMessages& entry : answer.friends) {
    JoinDirectChat(entry.userId);
    FriendConversation converted;
    converted.userId = entry.userId;
    converted.userData = entry.userData;
    converted.conversation = ConversationOf(entry);
    result.friends.Add(converted);
  }
  co_return result;
}

Promise<OrderedSet<std::string>> GetBlockedUsersIds() {
  const auto answer =
      co_await Client()->RpcAsync<GetBlockedUserIdsResponse>("TreskUser_GetBlockedUserIds");
  OrderedSet<std::string> ids;
  for (const std::string& id : answer.userIds) ids.Add(id);
  co_return ids;
}

Promise<> AcceptFriendRequest(std::string userId) {
  co_await Friends()->AcceptFriendRequest(userId);
  JoinDirectChat(userId);
}

Promise<> DeclineFriendRequest(std::string requestId) {
  co_await Friends()->RemoveFriend(requestId);
}

Promise<> Friends_SetMessagesStatus(std::string friendId, std::string messageId, bool read,
                                    bool deleted) {
  const SetMessagesStatus request{
      .ChatId = friendId, .MessageId = messageId, .Read = read, .Deleted = deleted};
  return Client()->RpcAsync("Friends_UpdateChatStatus", request);
}

Promise<chat::ChatMessageList> Chat_LoadMessages(std::string friendId, std::string lastMessageId) {
  const auto config = data::RemoteConfig()->SyncFriendChatConfig();
  const int limit = config && config->pageSize > 0 ? config->pageSize : 20;
  return Chat()->GetDirectMessages(friendId, limit, false, lastMessageId);
}

Promise<chat::ChatSendMessageResponse> Chat_SendMessage(std::string friendId, std::string content) {
  chat::ChatTextMessage text;
  text.message = content;
  const auto message = ToJsonValue(text);
  return Chat()->SendDirectMessage(friendId, chat::ChatMessageContent::CHAT_TEXT_MESSAGE, message,
                                   {});
}

Promise<UserBan_ReportResponse> UserBan_Report(std::string playerId, List<std::string> bans) {
  const UserBan_Data request{.playerId = playerId, .reportTypes = bans};
  return Client()->RpcAsync<UserBan_ReportResponse>("UserBan_ReportUser", request);
}

}  // namespace tresk::social
