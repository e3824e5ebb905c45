#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/base/ordered_set.h"
#include "social/friends/friends_records.h"

// The server calls of the friends and their conversations, and the report of a player.
namespace tresk::social {

struct SetMessagesStatus {
  void Fields(Archive& field);

  std::string ChatId;
  std::string MessageId;
  bool Read = false;
  bool Deleted = false;
};

struct UserBan_Data {
  void Fields(Archive& field);

  std::string playerId;
  List<std::string> reportTypes;
};

struct UserBan_ReportResponse {
  void Fields(Archive& field);

  bool result = false;
  std::string errorMessage;
};

struct GetBlockedUserIdsResponse {
  void Fields(Archive& field) { field("userIds", userIds); }

  List<std::string> userIds;
};

/// Joins the direct chat of each friend, and turns each summary into a conversation.
Promise<FriendListConversations> GetAllFriendsLastMessage();
Promise<OrderedSet<std::string>> GetBlockedUsersIds();
/// Joins the direct chat with the new friend once the request is accepted, and drops the first
/// cached entry of that requester (`Befriended`).
Promise<> AcceptFriendRequest(std::string userId);
/// What follows a friendship made of the other's request: the direct chat with the new friend is
/// joined, and the first cached entry of that requester goes.
void Befriended(const std::string& userId);
/// The request's id is the requester's user id; the first cached entry with that id goes.
Promise<> DeclineFriendRequest(std::string requestId);
/// Caches an entry for a request that the game learnt of while it runs, dated now.
void OnFriendRequest(const Friend& requester);
/// Forgets every cached entry: the cache becomes absent.
void ResetNotificationsCache();
Promise<> Friends_SetMessagesStatus(std::string friendId, std::string messageId, bool read,
                                    bool deleted);
/// A page of the direct messages with a friend, newest first, from the cursor on.
Promise<chat::ChatMessageList> Chat_LoadMessages(std::string friendId, std::string lastMessageId);
Promise<chat::ChatSendMessageResponse> Chat_SendMessage(std::string friendId, std::string content);
Promise<UserBan_ReportResponse> UserBan_Report(std::string playerId, List<std::string> bans);

/// What the summary of a conversation becomes: its messages, newest first, and its two marks.
FriendChatConversation ConversationOf(const FriendMessages& summary);

}  // namespace tresk::social
