#pragma once

#include <string>

#include "navigation/contexts/panel_context.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scroll/list_view.h"
#include "ui/lists/list_sources.h"

namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk {
class Text;
}
namespace tresk::chat {
class EmojiFromId;
}
namespace tresk::ui {
class DateTimeFiller;
}

namespace tresk::social {

class FriendsConversationsController;
class IConversation;
class IConversationListContext;
struct FriendChatMessage;

/// The preview of a message: its text, cut to a length, or its emoji.
class MessageContent : public Component {
 public:
  void Show(const FriendChatMessage* message, const std::string& name = {});
  void Show(const std::string& text, DateTime time, const std::string& name);
  void Show(int emojiCode, DateTime time, const std::string& name);
  void SetData(DateTime time, const std::string& name);

  Handle<chat::EmojiFromId> emoji;
  Handle<Text> message;
  /// The frame around the text, where it has one: it goes with the text.
  Node messageBubble;
  Node spinner;
  Handle<Text> userName;
  Handle<Text> timeLabel;
  std::string dateFormat = "HH:mm";
  int clampCharacters = 0;
  int requestedEmoji = -1;
};

/// A row of the conversations list: the friend, the newest message and its time, and the number
/// of unread messages or the button that deletes the conversation.
class ConversationsListEnhancedScrollElement : public ui::EnhancedScrollerCellViewWithSize {
 public:
  void Fill(Ref<IConversation> conversation, bool backgroundEnabled);
  void RefreshCellView();
  void GoToConvo();
  void DeleteConvo();

  Handle<ui::UserInfoPanel> userInfo;
  Node background;
  Node messageIcon;
  Handle<Text> newMessageCountDisplayer;
  Handle<MessageContent> lastMessagePreview;
  Handle<ui::DateTimeFiller> dateTimeFiller;
  Node deleteButton;

 private:
  Ref<IConversation> convo;
};

/// The list of conversations that have messages, newest first.
class ConversationsListEnhancedScroll : public Component, public IListSource {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void Fill(Ref<navigation::IPanelContext> context);
  void Reload(const Ref<IConversationListContext>& context);
  void Refresh(int count);

  int GetNumberOfCells(ListView& list) override;
  float GetCellViewSize(ListView& list, int dataIndex) override;
  Handle<ListCell> GetCellView(ListView& list, int dataIndex) override;

  float elementHeight = 125;
  Handle<ListView> conversationsScroller;
  CellTemplate conversationsListEnhancedScrollElement;
  Node noConvos;
  Node noSearchResults;
  Handle<FriendsConversationsController> controller;

 private:
  bool _dirty = false;
  Ref<IConversationListContext> _currentContext;
};

}  // namespace tresk::social
