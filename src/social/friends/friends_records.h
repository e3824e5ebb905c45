#pragma once

#include <string>

#include "chat/service/chat_service.h"
#include "chat/widgets/chat_widgets.h"
#include "cloud/records/social_records.h"
#include "social/friends/friends_service.h"
#include "support/inbox/notification.h"

// What the friends list carries with it: the friend-request entries, and each friend's
// conversation as the server sums it up.
namespace tresk::social {

/// The entry of a friend request in the inbox; its id is the requester's user id. Its row opens
/// the popup that accepts or declines, or deletes the entry and leaves the request pending.
class TreskFriendRequestNotification : public support::TreskGenericNotification {
 public:
  support::NotificationType Type() const override {
    return support::NotificationType::FriendRequest;
  }
  bool IsDirty() const override { return false; }
  void SetIsDirty(bool) override {}
  bool IsVisible() const override { return true; }
  bool Deleted() const override { return deleted_; }
  void SetDeleted(bool deleted) override { deleted_ = deleted; }
  bool Claimed() const override { return claimed_; }
  void SetClaimed(bool claimed) override { claimed_ = claimed; }
  bool Read() const override { return read_; }
  void SetRead(bool read) override { read_ = read; }
  DateTime Created() const override;
  int SortOrder() const override { return support::NotificationsSortOrder::FriendRequest; }
  void Populate(support::INotificationListElement& listElement) override;
  void CleanUp(support::INotificationListElement& listElement) override;
  Promise<> OnReadNotification() override;
  Promise<> OnDeleteNotification() override;
  bool TriggerAuthority() const override { return false; }

  void NotificationPositive() { OnReadNotification().Forget(); }
  void NotificationNegative() { OnDeleteNotification().Forget(); }

  /// The requester.
  Ref<data::TreskUser> receiver;
  std::string dateTime;

 private:
  bool deleted_ = false;
  bool claimed_ = false;
  bool read_ = false;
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
