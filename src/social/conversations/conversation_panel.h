#pragma once

#include <string>

#include "chat/emoji/emoji_choice.h"
#include "chat/service/chat_service.h"
#include "chat/widgets/chat_widgets.h"
#include "navigation/contexts/context_provider.h"
#include "platform/engine/scene/component.h"
#include "ui/time/date_labels.h"

namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk {
class Image;
class InputField;
class Text;
}  // namespace tresk
namespace tresk::chat {
class EmojiFromId;
class EmojiPanel;
}  // namespace tresk::chat
namespace tresk::cloud {
class OnlineStatusController;
}
namespace tresk::ui {
class TimerController;
}

namespace tresk::social {

class FriendsConversationsController;
class IConversation;

inline constexpr char kConversationPanel[] = "ConversationPanel";
inline constexpr char kDeleteConversationPopup[] = "DeleteConversationPopup";
inline constexpr char kEmojiChatPanel[] = "EmojiChatPanel";

struct ConversationPanelContext : RefCounted, chat::IConversationContext {
  explicit ConversationPanelContext(Ref<IConversation> conversation)
      : Conversation(std::move(conversation)) {}
  Handle<chat::IConversation> ChatConversation() const override;

  Ref<IConversation> Conversation;
};

struct FriendChatEmojiiContext : RefCounted, chat::IEmojiPickerContext {
  explicit FriendChatEmojiiContext(Ref<data::TreskUser> user) : user(std::move(user)) {}
  std::string RecipientId() const override;

  Ref<data::TreskUser> user;
};

/// Loads the conversation with the friend whose id the panel is opened with.
class ConversationContextProvider : public Component, public navigation::IPanelContextProvider {
 public:
  navigation::ContextPromise GetContext(
      Ref<navigation::IPanelContextProviderArgs> args = {}) override;
  int GetNotificationCount() const;
  void UpdateNotifications();

  Event<int> onNotificationUpdated;

 private:
  Ref<ConversationPanelContext> _context;
};

/// The conversation screen's header, its chat-ban state and its field.
class ConversationPanelFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void OnEnable() override;
  void OnDisable() override;
  void Refresh();
  Promise<> SendChat(std::string text);
  void OnEndEdit(const std::string& message);
  void EmojiButton();
  void DeleteConversation();

  Handle<ui::UserInfoPanel> sender;
  Handle<InputField> inputField;
  Handle<cloud::OnlineStatusController> onlineStatusController;
  Handle<chat::ChatConversationScroller> scroller;
  /// A list that is never seen, whose rows measure the messages.
  Handle<ListView> measuringList;
  Handle<ui::TimerController> chatBanTimer;
  Node temporaryChatBan;
  Node permanentChatBan;
  Event<> onRefresh;

 private:
  void Bind(bool on);
  void StatusesChanged(const OrderedMap<std::string, std::string>& statuses);

  Ref<ConversationPanelContext> _currentContext;
  bool bound_ = false;
};

/// One message of the conversation screen, the player's or the friend's.
class ConversationPanelMessageElement : public chat::ConversationPanelMessageElement {
 public:
  static bool IsEmoji(const std::string& content);
  /// The id of an emoji token, "%%12%%"; none for any other content.
  static Optional<int> EmojiIdOf(const std::string& content);

  void Fill(const chat::ConversationMessage& message, const Ref<data::TreskUser>& user) override;
  float ComputedSize() const override;
  void Clear() override;

  Node contentRoot;
  Handle<ui::UserInfoPanel> userInfo;
  Handle<Text> userName;
  Handle<Text> message;
  Node messageBubble;
  Handle<ui::DateTimeFiller> dateTimeFiller;
  List<Node> disableForContinuation;
  Node emojiObject;
  Handle<chat::EmojiFromId> emojii;
  int oldEmojiHeight = 80;
  /// The list whose width a measuring row takes.
  Handle<ListView> widthSource;

 private:
  void ShowName(const Ref<data::TreskUser>& user);
};

/// Asks before a conversation is deleted.
class DeleteConversationPopupFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void DeleteButton();

 private:
  Ref<IConversation> _conversation;
};

/// The friend conversation's emoji picker: the chat's emoji panel, whose tap sends the emoji to
/// the friend and closes the picker.
class FriendsChatEmojiFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);

  Handle<chat::EmojiPanel> panel;

 private:
  Promise<> Send(std::string content);

  Ref<FriendChatEmojiiContext> currentContext;
};

/// Shows "MessageSendError" when a send fails or the chat refuses it; true when it went out.
Promise<bool> SendWithToast(Promise<chat::ChatSendMessageResponse> send);
/// A friend's send of the emoji picker: "%%{id}%%" to the recipient, and back at once; the
/// loading screen covers a send that takes longer than half a second.
void SendEmojiMessage(const chat::ChosenEmoji& chosen);

}  // namespace tresk::social
