#pragma once

#include <deque>
#include <string>

#include "chat/emoji/animated_emoji.h"
#include "chat/packs/chat_pack_config.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"

namespace tresk::ui {
class ActiveChildSelector;
}

namespace tresk::chat {

class ChatReceiver;

/// What one message shows, on a balloon or in the conversation.
struct BalloonContents {
  std::string ToString() const;

  /// A text key for a phrase balloon; a text as it reads, in the conversation and a free-text one.
  Optional<std::string> phrase;
  std::string sprite;
  List<std::string> spriteSheet;
  Optional<List<std::string>> args;
  Optional<AnimatedEmojiParams> animationParams;
  Optional<AnimatedEmojiTemplate> animatedEmoji;
};

class PlayerBalloon;

class BalloonStyle : public RefCounted {
 public:
  virtual void Fill(PlayerBalloon& balloon, const BalloonContents& contents) = 0;
};

/// Of elements: an emoji, or else a phrase in the reader's language.
class ChatBalloonStyle : public BalloonStyle {
 public:
  void Fill(PlayerBalloon& balloon, const BalloonContents& contents) override;
};

/// Of free text, shown as it came.
class UntranslatedTextBalloonStyle : public BalloonStyle {
 public:
  void Fill(PlayerBalloon& balloon, const BalloonContents& contents) override;
};

enum class PlayerPosition { Bottom, Right, Top, Left };

/// The speech balloon of one seat: it shows the seat's messages one after another, each for a
/// while, in the order they came.
class PlayerBalloon : public Component {
 public:
  void Display(const BalloonContents& contents, Ref<BalloonStyle> style);
  void Setup();
  void Next();
  int Count() const { return static_cast<int>(queue_.size()); }

  PlayerPosition playerPosition = PlayerPosition::Bottom;
  Handle<ui::ActiveChildSelector> modeSelector;
  /// Shown while a message is.
  Node bubble;
  float showSeconds = 3;

 private:
  struct ContentAndStyle {
    BalloonContents contents;
    Ref<BalloonStyle> style;
  };

  Routine Showing();

  std::deque<ContentAndStyle> queue_;
  RoutineHandle showing_;
};

class TextChatBalloon : public Component {
 public:
  void Setup(const BalloonContents& contents);

  Handle<Text> textComponent;
};

class UntranslatedTextBalloon : public Component {
 public:
  void Setup(const BalloonContents& contents);

  Handle<Text> text;
};

class EmojiChatBalloon : public Component {
 public:
  void Setup(const BalloonContents& contents);

  Handle<AnimatedEmoji> emoji;
};

/// The balloon of a seat at a table of four, which takes the place of the normal one there, and
/// otherwise removes itself.
class TreskonePlayerBalloon : public PlayerBalloon {
 public:
  void Inject(Container& container) override;
  void Start() override;

  Handle<ChatReceiver> chatReceiver;
  Handle<PlayerBalloon> normalBaloon;

 private:
  bool treskone_ = false;
};

}  // namespace tresk::chat
