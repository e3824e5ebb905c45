#pragma once

#include <functional>

#include "chat/emoji/animated_emoji.h"
#include "platform/engine/scene/template.h"

namespace tresk {
class Button;
}

namespace tresk::chat {

class GameChatUI;

/// One cell of an emoji picker. Its button sends the emoji that it shows.
class EmojiChatPanelElementFiller : public Component {
 public:
  static constexpr char RARITY_NORMAL[] = "normal";
  static constexpr char RARITY_LEGENDARY[] = "legendary";

  void FillPreview(const AnimatedEmojiTemplate& emoji, const std::string& preview, int emojiId,
                   Ref<ChatElement> chatElement, Handle<GameChatUI> gameChatUI);
  void ClearPreview();
  void FillDecorations(int emojiId);
  Handle<AnimatedEmoji> CurrentEmoji() const { return currentEmoji_; }

  /// The send of the match chat: the emoji goes out as a chat move.
  void SendGameEmojiMessage();
  /// The send of the club chat: "%%{id}%%" to the player's club, and back.
  void SendTeamEmojiMessage();
  /// The send of a friend's conversation: "%%{id}%%" to `currentRecipientId`, and back.
  void SendEmojiMessage();
  // TODO(club_wars): SendMedievalWarEmojiMessage, which hands the emoji to
  // MedievalWarController::SendChatMessage, for "MedievalWarEmojiChatPanel".

  /// The animated form of the emoji shown.
  Handle<AnimatedEmoji> emojiContainer;
  Handle<Image> emojiPreview;
  Handle<tresk::Button> sendMessage;
  List<Node> enableIfNormal;
  List<Node> enableIfLegendary;
  std::string currentRecipientId;

 private:
  Handle<AnimatedEmoji> currentEmoji_;
  Ref<ChatElement> currentChatElement_;
  Handle<GameChatUI> gameChatUI_;
};

/// The picker of the match chat: the deck of eight, and, when the player owns emojis beyond it, a
/// section that scrolls with those too.
class EmojiChatGridFiller : public Component {
 public:
  /// Fills the cells whenever the picker shows.
  void OnEnable() override { Initialize(); }
  void Initialize();
  List<Ref<EmojiChat>> GetOwnedEmojiNotInDeck() const;
  // TODO(social): Fill(FriendChatEmojiiContext) and FillHome2020, the panel variants, which fill
  // the cells with the deck at half or a third of their size for "EmojiChatPanel".
  /// While the panel has the focus, a random cell of the deck plays now and then.
  void OnFocus(bool entering);
  void OnUnfocus(bool exiting);

  bool enableRandomAnimation = true;
  float randomAnimationTime = 3;
  float randomAnimationDelay = 3;
  Node staticSection;
  Node scrollSection;
  List<Handle<EmojiChatPanelElementFiller>> elementFillers;
  List<Handle<EmojiChatPanelElementFiller>> elementScrollFillers;
  Node scrollGridContainer;
  /// Builds one more cell in the container.
  std::function<Handle<EmojiChatPanelElementFiller>(Node)> emojiPlaceholder;
  Handle<GameChatUI> gameChatUI;

 private:
  void InitializeDeck(const List<Handle<EmojiChatPanelElementFiller>>& cells);
  void InitializeScrollSection(const List<Ref<EmojiChat>>& emojis);
  void FillCell(EmojiChatPanelElementFiller& cell, int emojiId);
  Routine TriggerRandomAnimation();

  List<Handle<EmojiChatPanelElementFiller>> activeEmojis_;
  RoutineHandle randomAnimation_;
};

}  // namespace tresk::chat
