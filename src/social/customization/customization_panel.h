/*
 * Declares the tiles and rows of the customization panel and the view that fills and steers them.
 * Each tile keeps a handle to the `CustomizationPanelFiller` it reports its taps to, except the
 * one that shows the emoji being placed, which only plays. The view's public handles, nodes and
 * templates are its links to the scene, and must be set before `Fill` for the parts they draw to
 * appear. `Fill` is a separate call: neither `Start` nor `OnEnable` draws the tiles.
 */
#pragma once

#include <string>

#include "platform/engine/animation/animator.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "platform/engine/text/text.h"

namespace tresk::chat {
class EmojiFromId;
}

namespace tresk::data {
struct UserChangedEventArgs;
}

namespace tresk::social {

class CustomizationPanelFiller;

inline constexpr char kCustomizationPanel[] = "CustomizationPanel";

/// The base of every emoji tile: its emoji, which plays while it is the one tapped.
class CustomizationPanelEmoji : public Component {
 public:
  virtual void StopEmojiAnimation();
  void ShowEmojiAnimation(bool grayscale);
  // 0 when the tile has no emoji.
  int EmojiId() const;
  void SetEmoji(int emojiId);

  Handle<chat::EmojiFromId> emoji;
  // Optional: the node that grows while the emoji plays. Without it the emoji's own node is
  // scaled.
  Node animatedContainer;
  // The scale at rest and while playing; by default a tapped emoji grows by a fifth.
  float initialSheetScale = 1;
  float animatedSheetScale = 1.2f;
};

/// A slot of the deck.
class CustomizationPanelEmojiDeck : public CustomizationPanelEmoji {
 public:
  void OnClick_Emoji();
  void InitializeEmoji(int emojiId);

  // Sent to the server as the place to change, while `RefreshFavoriteDeck` goes by the tile's
  // position in `emojiDeck`. The two must agree, or a placed emoji shows up in another slot than
  // the one tapped.
  int slotId = 0;
  // No method of this class sets it, unlike in the listed tiles; until it is set, taps do nothing.
  Handle<CustomizationPanelFiller> filler;
};

// An emoji the player has. A tap plays it and, unless it is in the deck, opens the balloon that
// offers to use it.
class CustomizationPanelEmojiOwned : public CustomizationPanelEmoji {
 public:
  void Initialize(Handle<CustomizationPanelFiller> owner, int emojiId, const std::string& rarity);
  void OnClick_Emoji();
  void OpenBallon();
  void CloseBallon();
  void OnClick_UseEmoji();

  Handle<CustomizationPanelFiller> filler;
  Node balloon;
  Node legendaryBorder;
};

// An emoji the player lacks. A tap plays it in grey; there is no balloon, as it cannot be placed.
class CustomizationPanelEmojiNotOwned : public CustomizationPanelEmoji {
 public:
  void Initialize(Handle<CustomizationPanelFiller> owner, int emojiId, const std::string& rarity);
  void OnClick_Emoji();

  Handle<CustomizationPanelFiller> filler;
  Node legendaryBorder;
};

/// The emoji being placed in the deck.
class CustomizationPanelEmojiSelected : public CustomizationPanelEmoji {
 public:
  void Initialize(int emojiId);
  void OnClick_Emoji() { ShowEmojiAnimation(false); }
};

/// One celebration of the list, or an empty place (-1).
class CustomizationPanelTreskAnimation : public Component {
 public:
  void Initialize(Handle<CustomizationPanelFiller> owner, int id, bool isSelected);
  void SetSelected(bool selected);
  void OpenBallon();
  void CloseBallon();
  void OnClick_TreskAnimation();
  void OnClick_Use();
  void ShowPreview();

  // Compared with the user's chosen celebration to mark the row, and passed to the animator as its
  // "Index".
  int treskId = -1;
  Handle<Image> icon;
  Handle<Text> name;
  Handle<CustomizationPanelFiller> filler;
  Node balloon;
  Node selectedBorder;
  // Shown for an empty place and also while the icon is missing; while it is active the row
  // ignores taps.
  Node empty;

 private:
  Promise<> LoadIcon();
};

/// "CustomizationPanel": the emoji deck, and the sweep celebration.
class CustomizationPanelFiller : public Component {
 public:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void Fill();
  // With `onlyOwned` the not owned list is kept as it stands, as after a change of the deck.
  void FillAllEmojis(bool onlyOwned);
  void RefreshFavoriteDeck();
  void FillAllTreskAnimations();
  void RefreshTreskAnimations();
  // Stops the playing emoji and closes a celebration's balloon, so neither is left over on the tab
  // being hidden.
  void OnTabChanged();
  void StopCurrentAnimation();
  /// A scroll that moves stops the emoji that plays.
  void OnScrollingEmoji(Vector2 position);
  /// A scroll closes the open balloon.
  void OnScrollingTreskAnimations(Vector2 position);

  void OnClick_EmojiDeck(int slotId, Handle<CustomizationPanelEmojiDeck> tile);
  void OnClick_EmojiOwned(Handle<CustomizationPanelEmojiOwned> tile);
  void OnClick_EmojiNotOwned(Handle<CustomizationPanelEmojiNotOwned> tile);
  void OnClick_EmojiOwned_Use(int emojiId);
  void OnClick_CloseEmojiSelected();
  void OnClick_TreskAnimation(Handle<CustomizationPanelTreskAnimation> row);
  void OnClick_TreskAnimation_Use(Handle<CustomizationPanelTreskAnimation> row);
  void OnClick_TreskAnimation_Preview(Handle<CustomizationPanelTreskAnimation> row);
  void OnUserDataChanged(const data::UserChangedEventArgs& change);

  List<Handle<CustomizationPanelEmojiDeck>> emojiDeck;
  Node emojiContainer;
  Handle<ScrollRect> emojiScroller;
  Handle<ScrollRect> treskAnimationScroller;
  // Its active state is the record of whether an emoji is being placed; no separate flag exists.
  Node emojiSelectedContainer;
  Handle<CustomizationPanelEmojiSelected> emojiSelected;
  Node emojiOwnedScrollerContent;
  Node emojiNotOwnedScrollerContent;
  Template emojiOwnedTemplate;
  Template emojiNotOwnedTemplate;
  Node emojiOwnedTitle;
  Node emojiNotOwnedTitle;
  Node treskAnimationContent;
  Template treskAnimationTemplate;
  Node noTreskOwnedMessage;
  // The built-in animator, used for previews when `customTreskAnimator` is not there.
  Handle<Animator> treskAnimator;
  Node customTreskAnimatorParent;
  Node treskAnimationBackGround;
  // The rows in the order shown, the default first. Rebuilt as a whole by
  // `FillAllTreskAnimations`.
  List<Handle<CustomizationPanelTreskAnimation>> allTreskAnimations;
  Handle<Animator> customTreskAnimator;
  // The last tile tapped of each kind, kept after it stops playing. These say what to stop or
  // close next, not what is playing now.
  Handle<CustomizationPanelEmojiOwned> emojiOwnedClicked;
  Handle<CustomizationPanelEmojiNotOwned> emojiNotOwnedClicked;
  Handle<CustomizationPanelEmojiDeck> emojiDeckClicked;
  Handle<CustomizationPanelTreskAnimation> treskAnimationClicked;

 private:
  static int ChosenTreskAnimation();
  // Adds one row at the end of the list and remembers it in `allTreskAnimations`, where later
  // changes of the choice find it.
  void AddTreskAnimation(int treskId, bool selected);
  void ShowPlacing(bool placing);
  Promise<> LoadCustomAnimator();
  Promise<> PlaceEmoji(int slotId, int emojiId);
  Promise<> UseTreskAnimation(int treskId);
  Promise<> HideBackgroundAfter(Handle<Animator> animator);
};

void BuildCustomizationPanel(Node panel);

}  // namespace tresk::social
