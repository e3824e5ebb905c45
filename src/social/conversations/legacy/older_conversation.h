#pragma once

#include <string>

#include "chat/widgets/chat_widgets.h"
#include "navigation/legacy/animated_nav_panel.h"
#include "social/legacy/conversation_records.h"
#include "ui/lists/adaptive_scroll_view.h"

namespace tresk {
class Image;
class InputField;
class ScrollRect;
class Text;
}  // namespace tresk
namespace tresk::chat {
class EmojiPanel;
}
namespace tresk::cloud {
class OnlineStatusController;
}
namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk::social {
class MessageContent;
}

// The conversation screen of the previous backend: a plain scroll of bubbles over the stored
// conversation record, sent through the user context's `SendMessage`.
namespace tresk::social::legacy {

inline constexpr char kOlderConversationPanel[] = "OlderConversationPanel";

/// What the older conversation screen is opened with.
struct NavParameters : RefCounted, navigation::INavigationParameters {
  explicit NavParameters(Conversation conversation) : conversation(std::move(conversation)) {}

  Conversation conversation;
};

/// Makes a message's bubble from a template, under a parent.
class MessageContentFactory {
 public:
  virtual ~MessageContentFactory() = default;
  /// None without a message or a template, or when the template makes no bubble.
  virtual Handle<social::MessageContent> Create(const cloud::Message* msg,
                                                const std::string& userName, const Template& bubble,
                                                Node parent) = 0;
};

/// Builds the template in place and fills the bubble with the message, its time and its sender.
class TemplateMessageContentFactory final : public MessageContentFactory {
 public:
  Handle<social::MessageContent> Create(const cloud::Message* msg, const std::string& userName,
                                        const Template& bubble, Node parent) override;
};

/// The older conversation screen: the last messages after the player's delete time, a day's
/// separator where the day changes, and the field that sends.
class ConversationPanel : public navigation::AnimatedNavPanel {
 public:
  /// Without `NavParameters` it logs the error and enters empty.
  Promise<> OnEnter() override;
  /// Leaving stops the news of the peer's messages, as the panel's end does.
  Promise<> OnExit() override;

  void SetHeader();
  void FillScroll();
  Handle<social::MessageContent> AddMessage(const cloud::Message& message);
  Handle<social::MessageContent> AddMessage(const cloud::Message& message, DateTime lastDate);
  /// To the bottom, or with `centerOn` to that bubble.
  void ResetScroll(Node centerOn = {});
  void DeleteConversation();
  void InputChanged(const std::string& value);
  void WriteButton();
  void SendButton();
  /// Fails with "Trying to send empty message" for an empty content.
  Promise<> SendContent(std::string content);
  void OnInputChanged(const std::string& data);
  void OnEndEdit(const std::string& data);
  void EmojiButton();

  Handle<ui::UserInfoPanel> userInfo;
  Handle<cloud::OnlineStatusController> onlineStatus;
  Node spinner;
  Handle<ScrollRect> messages;
  /// The scroll's content, which holds the bubbles and separators.
  Node messagesLayout;
  Handle<chat::EmojiPanel> emoji;
  Template ownMessage;
  Template otherMessage;
  /// Shows one day: its `Text` takes the date.
  Template dateSeparator;
  Handle<InputField> input;
  Node writeButton;
  Node sendButton;
  int maxMessagesCount = 30;
  Optional<Conversation> conversation;

 private:
  Routine Enter();
  Routine SettleScroll(Node centerOn);
  void NewMessageReceived(const MessageReceivedEventArgs& args);
  void Subscribe(bool on);
  Promise<> Send(std::string content, Handle<social::MessageContent> bubble);
  Routine ShowSpinnerLater(Handle<social::MessageContent> bubble);
  Promise<> SendTyped(std::string content);

  TemplateMessageContentFactory msgFactory;
  std::string _inputData;
  RoutineHandle settling_;
};

/// A row of the older list of conversations: the peer, the last message and when it came.
class ConversationsListElement : public Component {
 public:
  void Fill(const Conversation& convo, bool alternate);
  void GoToConvo();

  Node alternateBG;
  Handle<ui::UserInfoPanel> infoPanel;
  Handle<social::MessageContent> lastMessagePreview;
  Handle<Text> lastMessageTimeLabel;
  List<Node> unreadIndicators;

 private:
  Optional<Conversation> convo;
};

/// "Yesterday" a whole day back, the date further back, else the time.
std::string LastMessageTime(DateTime lastMessage, DateTime now);

/// The older list of conversations, a row each.
class ConversationsScrollview : public ui::AdaptiveScrollView<Conversation> {
 protected:
  void SetItem(Node row, const Conversation& conversation) override;

 private:
  OrderedMap<Node, Handle<ConversationsListElement>> cache;
};

/// The older source of a recycling list of a friend's messages, driven by explicit fills: it
/// reloads at the bottom, or keeps the message that the player had scrolled to.
class ConversationPanelEnhancedScroller : public Component, public IListSource {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void Fill(List<FriendChatMessage> shown, Ref<data::TreskUser> peer);
  /// Reloads, then goes to the last message, or back to the focused one.
  void Refresh(List<FriendChatMessage> shown, Ref<data::TreskUser> peer, bool forceBottom);
  /// Only while the list is in view: the message's bottom at the list's bottom.
  void JumpToMessage(int idx, bool animated);
  void JumpToLastMessage();

  int GetNumberOfCells(ListView& list) override;
  float GetCellViewSize(ListView& list, int dataIndex) override;
  Handle<ListCell> GetCellView(ListView& list, int dataIndex) override;

  Handle<ListView> scroller;
  float scrollAnimationTime = 0.5f;
  /// One for each view kind, "CHAT_ME" and "CHAT_OTHER".
  List<CellTemplate> elements;
  /// The same kinds, off screen, that measure a message.
  List<Handle<chat::ConversationPanelMessageElement>> fakeElements;
  /// When the row of the last message comes into view.
  Event<> EndOfScrollReached;
  List<FriendChatMessage> messages;
  Ref<data::TreskUser> user;
  int focusedMessageIdx = -1;

 private:
  Ref<data::TreskUser> SenderOf(const FriendChatMessage& message) const;
  void Scrolled(float position);
  void CellVisibilityChanged(ListCell& cell);

  bool dirty = false;
  bool locked = false;
};

/// A row of the older list, for a `ConversationsScrollview`.
void BuildOlderConversationRow(Node node);
/// "OlderConversationPanel", and the conversations it keeps.
void InstallOlderConversationScreen(AppBuilder& app);

}  // namespace tresk::social::legacy
