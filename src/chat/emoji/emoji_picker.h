#pragma once

#include <functional>

#include "chat/emoji/animated_emoji.h"
#include "platform/engine/scene/template.h"

namespace tresk {
class Button;
}

namespace tresk::navigation {
class IPanelContext;
}

namespace tresk::social {
struct FriendChatEmojiiContext;
}

namespace tresk::chat {

class GameChatUI;

/// One cell of an emoji picker. Its button sends the emoji that it shows. The match chat shows a
/// still preview (`FillPreview`); the panels copy the animated emoji into the cell (`Fill`).
class EmojiChatPanelElementFiller : public Component {
 public:
  static constexpr char RARITY_NORMAL[] = "normal";
  static constexpr char RARITY_LEGENDARY[] = "legendary";

  void FillPreview(const AnimatedEmojiTemplate& emoji, const std::string& currentEmojiPreview,
                   int emojiId, Ref<ChatElement> chatElement, Handle<GameChatUI> gameChatUI);
  void ClearPreview();
  void Fill(const AnimatedEmojiTemplate& emoji, int emojiId, EmojiScaleMode scaleMode,
            const std::string& recipientId, bool interactable);
  void Clear();
  void FillDecorations(int emojiId);
  void InstatiateEmojii(const AnimatedEmojiTemplate& emoji, int emojiId, EmojiScaleMode scaleMode,
                        bool interactable);
  Handle<AnimatedEmoji> CurrentEmoji() const { return currentEmoji_; }

  /// The send of the match chat: the emoji goes out as a chat move.
  void SendGameEmojiMessage();
  /// The send of the club chat: "%%{id}%%" to the player's club, and back.
  void SendTeamEmojiMessage();
  /// The send of a friend's conversation: "%%{id}%%" to `currentRecipientId`, and back.
  void SendEmojiMessage();
  // TODO(club_wars): SendMedievalWarEmojiMessage: with a current emoji, hand "" and it to
  // MedievalWarController::SendChatMessage and go back; "MedievalWarEmojiChatPanel" binds it.

  /// Where `Fill` puts its copy of the animated emoji.
  Node emojiContainer;
  /// The still preview, and the emoji that plays over it.
  Handle<Image> emojiPreview;
  Handle<AnimatedEmoji> previewEmoji;
  Handle<tresk::Button> sendMessage;
  List<Node> enableIfNormal;
  List<Node> enableIfLegendary;
  std::string currentRecipientId;

 private:
  Handle<AnimatedEmoji> currentEmoji_;
  Ref<ChatElement> currentChatElement_;
  Handle<GameChatUI> gameChatUI_;
};

/// Builds a picker's cell of that size, whose button calls `send`.
Handle<EmojiChatPanelElementFiller> BuildEmojiPickerCell(
    Node parent, const std::string& name, float size, void (EmojiChatPanelElementFiller::*send)());

/// The picker of the player's deck of eight emojis: in the match chat (`Initialize`, when it has
/// `gameChatUI`) or in a panel opened with a `social::FriendChatEmojiiContext` (`Fill`).
class EmojiChatPanelFiller : public Component {
 public:
  void Awake() override;
  /// The match chat fills its cells whenever the picker shows.
  void OnEnable() override;
  virtual void Initialize();
  virtual void Fill(Ref<navigation::IPanelContext> context);
  /// While the panel has the focus, a random cell of the deck plays now and then.
  void OnFocus(bool entering);
  void OnUnfocus(bool exiting);

  bool enableRandomAnimation = true;
  float randomAnimationTime = 3;
  float randomAnimationDelay = 3;
  List<Handle<EmojiChatPanelElementFiller>> elementFillers;
  /// Objects of an older layout, hidden.
  Node legacyChatScroll;
  Node legacyChatButtonRecents;
  Handle<GameChatUI> gameChatUI;

 protected:
  void InitializeDeck(const List<Handle<EmojiChatPanelElementFiller>>& cells);
  void FillDeck(const List<Handle<EmojiChatPanelElementFiller>>& cells,
                const social::FriendChatEmojiiContext& context, EmojiScaleMode scale);
  /// Shows the emoji's still preview in the cell, when it has a template and a sprite.
  void PreviewCell(EmojiChatPanelElementFiller& cell, int emojiId);
  /// Puts the emoji's animated copy in the cell; false when it has no template.
  static bool FillCell(EmojiChatPanelElementFiller& cell, int emojiId,
                       const social::FriendChatEmojiiContext& context, EmojiScaleMode scale);

 private:
  Routine TriggerRandomAnimation();

  RoutineHandle randomAnimation_;
};

/// The deck in a static section and, when the player owns emojis beyond it, a section that
/// scrolls with the deck on top and those after it.
class EmojiChatGridFiller : public EmojiChatPanelFiller {
 public:
  void Initialize() override;
  /// The panel's fill; the scrolling section shows its emojis at a third of their size.
  void Fill(Ref<navigation::IPanelContext> context) override;
  /// The same for the home's layout, whose scrolling section shows them at half their size.
  void FillHome2020(Ref<navigation::IPanelContext> context);
  List<Ref<EmojiChat>> GetOwnedEmojiNotInDeck() const;

  Node staticSection;
  Node scrollSection;
  List<Handle<EmojiChatPanelElementFiller>> elementScrollFillers;
  Node scrollGridContainer;
  /// Builds one more cell in the container.
  std::function<Handle<EmojiChatPanelElementFiller>(Node)> emojiPlaceholder;

 private:
  void FillPanel(const Ref<navigation::IPanelContext>& context, EmojiScaleMode scrollScale);
  void InitializeScrollSection(const List<Ref<EmojiChat>>& emojis);
  void FillScrollSection(const List<Ref<EmojiChat>>& emojis,
                         const social::FriendChatEmojiiContext& context, EmojiScaleMode scale);
  bool Shown(int emojiId) const;
  void ShowSections(bool more);

  List<Handle<EmojiChatPanelElementFiller>> activeEmojis_;
};

}  // namespace tresk::chat
