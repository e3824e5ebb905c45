#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "foundation/services/located.h"
#include "navigation/contexts/context_provider.h"
#include "platform/base/event.h"
#include "platform/base/ordered_map.h"
#include "platform/engine/scene/component.h"
#include "social/friends/friends_records.h"

namespace tresk::cloud {
class IUserManager;
}

namespace tresk::social {

/// The messages of one conversation, newest first. Nothing at or older than the deleted mark is
/// ever kept.
class FriendChatMessageList {
 public:
  FriendChatMessageList() = default;
  FriendChatMessageList(const List<FriendChatMessage>& messages, std::string deletedId);

  bool CanAppend() const { return canAppend_; }
  void AppendOlderMessages(const List<FriendChatMessage>& messages);
  void InsertNewMessage(const FriendChatMessage& message);
  void Delete(const std::string& id);

  int Count() const { return _messages.Count(); }
  bool IsEmpty() const { return _messages.IsEmpty(); }
  FriendChatMessage& operator[](int index) const;
  bool Contains(const std::string& id) const;
  int IndexOf(const std::string& id) const;
  /// Each is a `FriendChatMessage`.
  const List<Ref<chat::ConversationMessage>>& Items() const { return _messages; }

 private:
  /// The leading messages up to the deleted mark; whether they were all.
  bool Keep(const List<FriendChatMessage>& messages);

  List<Ref<chat::ConversationMessage>> _messages;
  std::string _deletedId;
  bool canAppend_ = true;
};

/// One conversation with a friend, as the screens see it; its list reads it as a
/// `chat::IConversation`, whose `Messages` are newest first.
class IConversation : public chat::IConversation {
 public:
  virtual const std::string& FriendID() const = 0;
  virtual const FriendChatMessageList& MessageList() const = 0;
  virtual DateTime LastMessageDate() const = 0;
  virtual int UnreadMessages() const = 0;
  /// Nothing is added here: the message comes back from the chat as it reaches the friend.
  virtual Promise<chat::ChatSendMessageResponse> SendMessage(std::string content) = 0;
  virtual void Delete() = 0;
  virtual std::string LastMessageID() const = 0;

  Event<> OnReadStatusChanged;
};

class IConversationListContext : public navigation::IPanelContext {
 public:
  virtual List<Ref<IConversation>> Conversations() const = 0;
  virtual bool IsSearchResult() const = 0;
};

struct ConversationListContext : RefCounted, IConversationListContext {
  List<Ref<IConversation>> Conversations() const override { return conversations; }
  bool IsSearchResult() const override { return isSearchResult; }

  List<Ref<IConversation>> conversations;
  bool isSearchResult = false;
};

/// The player's conversations with each friend: `ServiceLocator::FriendsConversationsController()`.
/// They exist once the friends list has arrived, and are dropped at each start-up; the read and
/// deleted marks are kept in the preferences and on the server.
class FriendsConversationsController : public Component, public navigation::IPanelContextProvider {
 public:
  static constexpr const char* ConversationDeletedMessageIDKey = "ConvoDeletedMessageId_{0}_{1}";
  static constexpr const char* ConversationLastMessageIDKey = "ConvoLastMessageId_{0}_{1}";

  class Conversation;

  void Inject(Container& container) override;
  void Init(Handle<cloud::IUserManager> userManager);

  navigation::ContextPromise GetContext(
      Ref<navigation::IPanelContextProviderArgs> args = {}) override;
  void InvalidateCachedContext();
  void InitConversations(const OrderedMap<std::string, FriendChatConversation>& summaries);
  Ref<Conversation> GetConversation(const std::string& friendId);
  Ref<IConversation> GetIConversation(const std::string& friendId);
  Promise<Ref<IConversation>> LoadConversation(std::string friendId);
  Promise<chat::ChatSendMessageResponse> SendMessage(std::string recipientId, std::string content);
  void DeleteConversation(const std::string& friendId);
  /// Those with a message whose friend is not blocked, the newest first.
  List<Ref<IConversation>> ListConversations() const;
  void FindInConversations(const std::string& username);
  void ResetConversationList();
  void ConversationListChanged();
  /// The friends with unread messages.
  int GetNotificationCount();
  void UpdateNotifications(const std::string& friendId, int delta);
  static int PageSize();

  Event<const Ref<IConversationListContext>&> onConversationListChanged;
  Event<int> onNotificationUpdated;

 private:
  void OnOpenApp();
  void OnDirectMessage(const std::string& peerId, const chat::ChatMessage& message);
  OrderedMap<std::string, int>& Notifications();

  Handle<cloud::IUserManager> userManager_;
  Optional<OrderedMap<std::string, Ref<Conversation>>> _conversations;
  Optional<OrderedMap<std::string, int>> _notifications;
  Ref<ConversationListContext> _cachedContext;
};

/// Converts a message of the chat; none when its content is not a text message.
Optional<FriendChatMessage> ConvertMessage(const chat::ChatMessage& message);

class FriendsConversationsController::Conversation : public RefCounted, public IConversation {
 public:
  Conversation(Handle<FriendsConversationsController> controller,
               const FriendChatConversation& summary);
  /// No messages, and nothing more to load.
  Conversation(Handle<FriendsConversationsController> controller, std::string peerId);

  const std::string& FriendID() const override { return friendId_; }
  Ref<data::TreskUser> Friend() const override;
  const List<Ref<chat::ConversationMessage>>& Messages() const override {
    return _messages.Items();
  }
  const FriendChatMessageList& MessageList() const override { return _messages; }
  bool CanLoadMore() const override { return !_complete; }
  DateTime LastMessageDate() const override;
  int UnreadMessages() const override;
  Promise<chat::ChatSendMessageResponse> SendMessage(std::string content) override;
  Promise<> LoadMoreMessages() override;
  void SetRead() override;
  void Delete() override;
  void InvalidateAllMessagesCellSize() override;
  std::string LastMessageID() const override;

  Promise<int> GetUnreadMessages();
  void NewMessageReceived(FriendChatMessage message);
  std::string DeletedMessageID() const;
  void SetDeletedMessageID(const std::string& id);
  void SetLastMessageID(const std::string& id);

 private:
  std::string Key(const char* pattern) const;

  Handle<FriendsConversationsController> _controller;
  std::string friendId_;
  FriendChatMessageList _messages;
  bool _complete = true;
  bool _loading = false;
  std::string _cursor;
  Optional<Promise<>> load_;
};

}  // namespace tresk::social

TRESK_LOCATED(FriendsConversationsController, social::FriendsConversationsController)
