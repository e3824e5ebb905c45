#pragma once

#include "platform/engine/controls/input_field.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/text/text.h"

namespace tresk::match {
class ICurrentRoom;
}

namespace tresk::chat {

class ChatButtonCounter;
class IChatService;
struct ChatMessageReceivedEventArgs;

/// One line of the older chat: a mark in the colour of the seat, and the text.
class ChatMessageUI : public Component {
 public:
  Handle<Image> playerIndicator;
  Handle<Text> content;
};

/// The chat of the older free-form table: plain lines, each with the sender's name, and the last
/// 15 of the match kept for the table of the next hand.
class ChatPanel : public Component {
 public:
  struct ChatPanelMessage {
    int player = 0;
    std::string content;
  };

  void Inject(Container& container) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void SendChatMessage();
  void ChatMessageReceived(const std::string& content, int player, bool incrementCounter);
  Color GetPlayerIndicatorColor(int player) const;
  static void ClearMatchChat();
  static const List<ChatPanelMessage>& MatchChat();

  Template chatMessagePrefab;
  Node chatScrollContent;
  Handle<InputField> input;
  Handle<ChatButtonCounter> chatCounter;
  /// A table of a material counts no message.
  bool materialTable = false;

 private:
  void OnMessageReceived(const ChatMessageReceivedEventArgs& message);

  Handle<IChatService> chatService_;
  Handle<match::ICurrentRoom> room_;
  bool firstHand_ = true;
};

}  // namespace tresk::chat
