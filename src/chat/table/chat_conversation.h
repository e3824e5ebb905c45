#pragma once

#include "chat/table/player_balloon.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/routine.h"

namespace tresk {
class ScrollRect;
}

namespace tresk::chat {

/// One line of the match's conversation, comic-strip style: the player's own on the right.
class ChatConversationComic : public Component {
 public:
  void Setup(const BalloonContents& contents, const std::string& name);
  /// Shows the animated form of the emoji, reusing the comic's own instance of it when it has one.
  void ActivateEmoji(const AnimatedEmojiTemplate& animated);
  void Update() override;

  Handle<Text> playerName;
  Handle<Text> phrase;
  Node emojiArea;
  Handle<Image> emoji;
  float defaultHeight = 55;
  int poolLimit = 30;
  /// The animated emojis made so far, oldest first.
  List<Handle<AnimatedEmoji>> pool;

 private:
  void SizeEmoji(float height);

  List<Ref<Sprite>> sheet_;
  EmojiSheetAnimation animation_;
};

/// The conversation of the match inside the chat panel. It keeps the last messages of the match
/// for the whole run, so that the table of each new hand shows them again.
class ChatConversationUI : public Component {
 public:
  struct ChatPanelMessage {
    int player = 0;
    std::string playerName;
    BalloonContents content;
  };

  void Inject(Container& container) override;
  void Start() override;
  void OnDestroy() override;
  /// Brings the newest line into sight.
  void ShowNewest();

  /// Keeps the message, and shows it in the conversation that is open.
  static void AddMessage(const BalloonContents& contents, int playerID, const std::string& name);
  static void ClearMatchChat();
  static const List<ChatPanelMessage>& MatchChat();

  Template rightComicPrefab;
  Template leftComicPrefab;
  Node messagesContainer;
  /// Shown while the match has no message.
  Node emptyHint;
  Handle<ScrollRect> scrollRect;

 private:
  void CreateComic(const ChatPanelMessage& message);

  bool firstHand_ = true;
};

/// On the conversation's list, which wakes each time the chat opens: what came while it was closed
/// was laid out unseen, and ends with the newest line in sight.
class ChatConversationEnd : public Component {
 public:
  void OnEnable() override;

  Handle<ChatConversationUI> conversation;

 private:
  /// Once the lines have been laid out in the open chat.
  Routine ShowNewest();
};

}  // namespace tresk::chat
