#pragma once

#include <string>

#include "backend/records/server_call.h"
#include "cloud/records/social_records.h"
#include "foundation/async/promise.h"
#include "platform/base/event.h"
#include "platform/engine/application/shared_asset.h"
#include "social/friends/friends_records.h"

// The stored conversations of the previous backend, and the calls that it answered.
namespace tresk::social::legacy {

/// "O", then a bare date, then any form the culture reads; the earliest date when none fits.
DateTime ParseStoredDate(const std::string& text);
std::string StoredDate(DateTime date);
DateTime DateOf(const cloud::Message& message);
/// The same message: the same sender, recipient and text, less than a second apart.
bool SameMessage(const cloud::Message& x, const cloud::Message& y);

/// A stored conversation, whose messages are cleaned as they are read back: repeats go, and the
/// rest stand by date.
struct BaseConversation {
  void Fields(Archive& field);
  void OnAfterDeserialize();
  DateTime LastLoad() const { return ParseStoredDate(lastLoad); }
  void SetLastLoad(DateTime value) { lastLoad = StoredDate(value); }

  std::string userId;
  std::string lastLoad;
  List<cloud::Message> messages;
};

/// An older conversation: the peer, and the time before which the player deleted everything.
struct Conversation : BaseConversation {
  void Fields(Archive& field);
  DateTime GetDeleteTime(const data::TreskUser& currentUser) const;
  void SetDeleteTime(const data::TreskUser& currentUser, DateTime value) const;
  bool IsAllDeleted(const data::TreskUser& currentUser) const;
  int NewMessagesCount() const;
  void SetAsRead();

  Ref<data::TreskUser> user;
};

struct PersistentConversations {
  void Fields(Archive& field);
  DateTime Date() const { return ParseStoredDate(dateTime); }

  std::string dateTime;
  List<BaseConversation> convos;
};

/// The previous backend's summary of a conversation.
using TreskCloudOpsConversation = cloud::Conversation;

// The older calls' records are the cloud's: `cloud::SendMessage`, `cloud::SendMessageResult`,
// `cloud::GetConversation` and `cloud::GetConversationResult`.

struct FriendChatMessageRecord {
  void Fields(Archive& field);
  std::string id, from, dateTime, content;
};
struct FriendChatConversationRecord {
  void Fields(Archive& field);
  std::string peerId;
  List<FriendChatMessageRecord> lastMessages;
  std::string lastMessageRead;
  std::string lastMessageDeleted;
};
struct Chat_ListConversations : backend::ServerCallData {};
struct Chat_ListConversationsResponse : backend::ServerCallResponse {
  void Fields(Archive& field) { field("conversations", conversations); }
  List<FriendChatConversationRecord> conversations;
};
struct Chat_LoadMessages : backend::ServerCallData {
  void Fields(Archive& field);
  std::string friendId;
  std::string lastMessageId;
};
struct Chat_LoadMessagesResponse : backend::ServerCallResponse {
  void Fields(Archive& field) { field("messages", messages); }
  List<FriendChatMessageRecord> messages;
};
struct Chat_SendMessage : backend::ServerCallData {
  void Fields(Archive& field);
  std::string recipientId;
  std::string content;
};
struct Chat_SendMessageResponse : backend::ServerCallResponse {};

struct MessageReceivedEventArgs {
  cloud::Message message;
};

/// The older conversations that were loaded, by peer.
class MessagesController : public SharedAsset {
 public:
  /// None until a list was loaded; then those with messages, the latest first.
  Optional<List<Conversation>> LoadCachedConversationsList() const;
  static cloud::Message CreateMessage(const data::TreskUser& user, std::string content,
                                      DateTime time);
  void Cache(Conversation conversation);
  /// Through the previous backend's user context; fails with "Failed to send message" without one.
  /// The message, at the server's time, joins the peer's conversation.
  Promise<cloud::Message> SendMessageToUser(Ref<data::TreskUser> user, std::string content);

  Event<const MessageReceivedEventArgs&> NewMessageReceived;
  OrderedMap<std::string, Conversation> cachedConversations;
  bool loadedList = false;
};

}  // namespace tresk::social::legacy
