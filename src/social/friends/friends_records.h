#pragma once

#include <string>

#include "chat/service/chat_service.h"
#include "chat/widgets/chat_widgets.h"
#include "cloud/records/social_records.h"
#include "social/friends/friends_service.h"

// What the friends list carries with it: the friend-request entries, and each friend's
// conversation as the server sums it up.
namespace tresk::social {

/// The entry of a friend request in the in-game notification list; `id` is the requester's.
struct TreskFriendRequestNotification : RefCounted, cloud::FriendRequestNotification {
  static constexpr int kFriendRequestType = 21001;
  static constexpr int kSortOrder = 100;

  int Type = kFriendRequestType;
  bool Deleted = false;
  bool Read = false;
  bool Claimed = false;
};

/// One message of a friend's conversation, newest first in its lists. The conversation's list
/// reads it as a `chat::ConversationMessage`, whose cell kind is its `MessageViewId`.
struct FriendChatMessage : chat::ConversationMessage {
  FriendChatMessage() = default;
  FriendChatMessage(std::string id, std::string from, std::string dateTime, std::string content);

  DateTime When() const;
  /// "CHAT_ME" for the player's own, "CHAT_OTHER" for the friend's.
  std::string MessageViewId() const;
  void InvalidateCellSize() {
    CellSize = -1;
    IsMessageContinuation = false;
  }

  std::string id;
  std::string from;
  std::string dateTime;
  std::string content;
};

/// A conversation as the friends list sums it up.
struct FriendChatConversation {
  FriendChatConversation(std::string peerId, List<FriendChatMessage> lastMessages,
                         std::string lastMessageRead, std::string lastMessageDeleted)
      : peerId(std::move(peerId)),
        lastMessages(std::move(lastMessages)),
        lastMessageRead(std::move(lastMessageRead)),
        lastMessageDeleted(std::move(lastMessageDeleted)) {}

  const std::string& FriendId() const { return peerId; }
  const List<FriendChatMessage>& LastMessages() const { return lastMessages; }
  const std::string& LastMessageRead() const { return lastMessageRead; }
  const std::string& LastMessageDeleted() const { return lastMessageDeleted; }

  std::string peerId;
  List<FriendChatMessage> lastMessages;
  std::string lastMessageRead;
  std::string lastMessageDeleted;
};

struct ChatMessagePage {
  void Fields(Archive& field);

  List<chat::ChatMessage> messages;
  std::string nextCursor;
  std::string prevCursor;
  std::string cacheableCursor;
};

struct FriendMessages : Friend {
  void Fields(Archive& field);

  ChatMessagePage messageList;
  std::string lastMessageRead;
  std::string lastMessageDeleted;
};

/// The answer of "Friends_GetAllFriendsLastMessage".
struct FriendListMessages {
  void Fields(Archive& field);

  List<FriendMessages> friends;
  List<Friend> invited;
};

struct FriendConversation : Friend {
  Optional<FriendChatConversation> conversation;
};

struct FriendListConversations {
  List<FriendConversation> friends;
  List<Friend> invited;
};

}  // namespace tresk::social
