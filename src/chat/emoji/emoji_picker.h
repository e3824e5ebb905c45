#pragma once

#include <functional>

#include "chat/emoji/animated_emoji.h"
#include "chat/emoji/emoji_choice.h"
#include "chat/table/chat_element_collector.h"
#include "platform/engine/scene/template.h"

namespace tresk {
class Button;
}

namespace tresk::chat {

class ChatPackManager;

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

  /// Hands what the cell shows to `send`.
  void Send();

  /// Where `Fill` puts its copy of the animated emoji.
  Node emojiContainer;
  /// The still preview, and the emoji that plays over it.
  Handle<Image> emojiPreview;
  Handle<AnimatedEmoji> previewEmoji;
  Handle<tresk::Button> sendMessage;
  List<Node> enableIfNormal;
  List<Node> enableIfLegendary;
  std::string currentRecipientId;
  EmojiSend send;

 private:
  Handle<AnimatedEmoji> currentEmoji_;
  Ref<ChatElement> currentChatElement_;
  Handle<GameChatUI> gameChatUI_;
};

/// Builds a picker's cell of that size, whose button hands its emoji to `send`.
Handle<EmojiChatPanelElementFiller> BuildEmojiPickerCell(Node parent, const std::string& name,
                                                         float size, EmojiSend send);

/// The picker of the player's deck of eight emojis: in the match chat (`Initialize`, when it has
/// `gameChatUI`) or in a panel opened with an `IEmojiPickerContext` (`Fill`).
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
                const IEmojiPickerContext& context, EmojiScaleMode scale);
  /// Shows the emoji's still preview in the cell, when it has a template and a sprite.
  void PreviewCell(EmojiChatPanelElementFiller& cell, int emojiId);
  /// Puts the emoji's animated copy in the cell; false when it has no template.
  static bool FillCell(EmojiChatPanelElementFiller& cell, int emojiId,
                       const IEmojiPickerContext& context, EmojiScaleMode scale);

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
  void FillScrollSection(const List<Ref<EmojiChat>>& emojis, const IEmojiPickerContext& context,
                         EmojiScaleMode scale);
  bool Shown(int emojiId) const;
  void ShowSections(bool more);

  List<Handle<EmojiChatPanelElementFiller>> activeEmojis_;
};

/// The grid of the emojis sent last, then every emoji of the owned packs. A tap hands the emoji
/// to `send`, keeps it among the recent ones at once, and closes the picker.
class TeamChatEmojiiFiller : public Component, public ChatElementCollector {
 public:
  void Awake() override;
  /// Rebuilt whenever it shows.
  void OnEnable() override { Fill({}); }
  void Fill(Ref<navigation::IPanelContext> context);
  List<Ref<EmojiPack>> Packs() const { return Emojis; }
  List<Ref<EmojiChat>> Recents() const { return RecentEmojis; }
  void OnChatButtonClick(Ref<ChatElement> element);

  Ref<ChatPackManager> chatPackManager;
  /// Builds an `EmojiChatView` on the new object.
  Template elementPrefab;
  Node contentHolder;
  Node recentHolder;
  /// The recent emojis' title, shown while there are some.
  Node recentTitle;
  EmojiSend send;

 private:
  bool ownManager_ = true;
};

/// A picker's popup: the deck, the emojis sent last and every owned one, each handed to `send`.
void BuildEmojiPickerPanel(Node popup, EmojiSend send);

}  // namespace tresk::chat
