/*
 * Draws the customization panel and answers its taps: the emoji deck with the lists of owned and
 * not owned emojis, and the list of sweep celebrations. Tiles hold little logic of their own; they
 * pass a tap to `CustomizationPanelFiller`, which remembers the last tile tapped of each kind so
 * that the next tap can stop or close it. An emoji is used in two steps: "use" on an owned tile
 * turns placing on, then a tap on a deck slot sends the change to the server. Tiles and rows are
 * redrawn from the deck, the packs and the user's data after an answer, not from what was tapped.
 */
#include "social/customization/customization_panel.h"

#include <algorithm>

#include "chat/emoji/emoji_deck.h"
#include "chat/operations/chat_operations.h"
#include "chat/packs/chat_pack_loading.h"
#include "chat/packs/chat_pack_manager.h"
#include "chat/packs/chat_views.h"
#include "cloud/i_user_manager.h"
#include "data/user/tresk_user.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "match/celebrations/tresk_animation_manager.h"
#include "platform/base/delay.h"
#include "platform/base/log.h"
#include "platform/engine/services/localization.h"
#include "ui/kit/kit.h"

namespace tresk::social {
namespace {

// How long the background stays up behind a previewed celebration.
constexpr float kPreviewSeconds = 1.6f;
// Empty places that fill the list when no celebration is owned: the default and these three make
// four rows.
constexpr int kEmptyRows = 3;

// Shown when either server call fails, and also when a celebration's answer comes without its
// confirmation.
void ConnectionToast() { kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE..."); }

// Without a deck service this is false for any id, so the lists then leave nothing out as already
// placed.
bool InDeck(int emojiId) {
  const auto deck = ServiceLocator::EmojiDeck();
  return deck && deck->IsInDeck(emojiId);
}

}  // namespace

// Tiles.

int CustomizationPanelEmoji::EmojiId() const { return emoji ? emoji->id : 0; }

// Does nothing on a tile without its emoji; `EmojiId` then stays 0, which the taps take as no
// emoji.
void CustomizationPanelEmoji::SetEmoji(int emojiId) {
  if (emoji) emoji->id = emojiId;
}

// Not owned emojis play in grey. The colour case sets an empty material rather than leaving the
// old one, so a tile that was grey before does not stay so.
void CustomizationPanelEmoji::ShowEmojiAnimation(bool grayscale) {
  if (!emoji) return;
  emoji->animated = true;
  // The container is scaled where there is one, otherwise the emoji's own node.
  // `StopEmojiAnimation` must pick the same node, or the enlarged size would remain.
  const Node shown = animatedContainer ? animatedContainer : emoji->GetNode();
  shown.SetLocalScale(animatedSheetScale);
  if (const auto image = emoji->GetImage()) {
    image->material = grayscale ? Material::Greyscale() : Ref<Material>();
  }
}

// Puts back everything `ShowEmojiAnimation` changed. It sets fixed values, so calling it on a tile
// that is not playing, or twice, does no harm.
void CustomizationPanelEmoji::StopEmojiAnimation() {
  if (!emoji) return;
  emoji->animated = false;
  const Node shown = animatedContainer ? animatedContainer : emoji->GetNode();
  shown.SetLocalScale(initialSheetScale);
  if (const auto image = emoji->GetImage()) image->material = nullptr;
}

void CustomizationPanelEmojiDeck::OnClick_Emoji() {
  if (filler) filler->OnClick_EmojiDeck(slotId, Handle<CustomizationPanelEmojiDeck>(this));
}

void CustomizationPanelEmojiDeck::InitializeEmoji(int emojiId) {
  // Stopped before the new id is set, so that a slot that was playing shows its new emoji still
  // and at its initial size.
  StopEmojiAnimation();
  SetEmoji(emojiId);
}

void CustomizationPanelEmojiOwned::Initialize(Handle<CustomizationPanelFiller> owner, int emojiId,
                                              const std::string& rarity) {
  filler = std::move(owner);
  SetEmoji(emojiId);
  Show(legendaryBorder, rarity == "legendary");
  // The balloon starts closed whatever state the template has it in; only a tap opens it.
  Show(balloon, false);
}

void CustomizationPanelEmojiOwned::OnClick_Emoji() {
  if (filler) filler->OnClick_EmojiOwned(Handle<CustomizationPanelEmojiOwned>(this));
}

void CustomizationPanelEmojiOwned::OpenBallon() { Show(balloon, true); }
void CustomizationPanelEmojiOwned::CloseBallon() { Show(balloon, false); }

void CustomizationPanelEmojiOwned::OnClick_UseEmoji() {
  const int id = EmojiId();
  CloseBallon();
  if (filler) filler->OnClick_EmojiOwned_Use(id);
}

void CustomizationPanelEmojiNotOwned::Initialize(Handle<CustomizationPanelFiller> owner,
                                                 int emojiId, const std::string& rarity) {
  filler = std::move(owner);
  SetEmoji(emojiId);
  Show(legendaryBorder, rarity == "legendary");
}

void CustomizationPanelEmojiNotOwned::OnClick_Emoji() {
  if (filler) filler->OnClick_EmojiNotOwned(Handle<CustomizationPanelEmojiNotOwned>(this));
}

void CustomizationPanelEmojiSelected::Initialize(int emojiId) {
  StopEmojiAnimation();
  SetEmoji(emojiId);
}

// Sets up one row of the list. A negative id makes an empty place: no name, no icon to load, and
// no answer to taps.
void CustomizationPanelTreskAnimation::Initialize(Handle<CustomizationPanelFiller> owner, int id,
                                                  bool isSelected) {
  filler = std::move(owner);
  treskId = id;
  if (name) {
    // Id 5 looks up "TreskAnimation_5" and falls back to the plain text "5".
    name->SetText(id < 0 ? std::string()
                         : Localization::TextOr(Format("TreskAnimation_{0}", id), ToText(id)));
  }
  SetSelected(isSelected);
  CloseBallon();
  // Each row starts out as empty, and `LoadIcon` lifts this once the picture is there. An empty
  // place never calls it and so stays as it is.
  Show(empty, true);
  if (icon) icon->GetNode().SetActive(false);
  if (id >= 0) LoadIcon().Forget();
}

// A failed load and a load that brings no sprite end alike: the icon stays hidden and the row
// stays empty. `Settled` turns the failure into a value, so nothing is thrown here.
Promise<> CustomizationPanelTreskAnimation::LoadIcon() {
  const auto sprite = co_await Settled(Shared<match::TreskAnimationManager>().GetIcon(treskId));
  const bool shown = sprite && sprite.Value();
  if (shown && icon) icon->SetSprite(sprite.Value());
  if (icon) icon->GetNode().SetActive(shown);
  Show(empty, !shown);
}

void CustomizationPanelTreskAnimation::SetSelected(bool selected) {
  Show(selectedBorder, selected);
}
void CustomizationPanelTreskAnimation::OpenBallon() { Show(balloon, true); }
void CustomizationPanelTreskAnimation::CloseBallon() { Show(balloon, false); }

void CustomizationPanelTreskAnimation::OnClick_TreskAnimation() {
  // The empty node is also the gate for taps: a row whose icon has not come yet, or could not be
  // loaded, does not react.
  if (empty && empty.ActiveSelf()) return;
  CloseBallon();
  if (filler) filler->OnClick_TreskAnimation(Handle<CustomizationPanelTreskAnimation>(this));
}

void CustomizationPanelTreskAnimation::OnClick_Use() {
  CloseBallon();
  if (filler) filler->OnClick_TreskAnimation_Use(Handle<CustomizationPanelTreskAnimation>(this));
}

void CustomizationPanelTreskAnimation::ShowPreview() {
  CloseBallon();
  if (filler) {
    filler->OnClick_TreskAnimation_Preview(Handle<CustomizationPanelTreskAnimation>(this));
  }
}

// The view.

void CustomizationPanelFiller::Start() {
  if (emojiScroller) {
    emojiScroller->onValueChanged.Subscribe(this, &CustomizationPanelFiller::OnScrollingEmoji);
  }
  if (treskAnimationScroller) {
    treskAnimationScroller->onValueChanged.Subscribe(
        this, &CustomizationPanelFiller::OnScrollingTreskAnimations);
  }
  // Without a parent to hang it on, no custom animator is loaded and previews play on
  // `treskAnimator`.
  if (customTreskAnimatorParent) LoadCustomAnimator().Forget();
}

void CustomizationPanelFiller::OnScrollingEmoji(Vector2) {
  const Vector2 speed = emojiScroller ? emojiScroller->velocity : Vector2();
  // The scroller can report a change while it stands still. With a velocity of (0, 0) the emoji
  // goes on playing; any speed on either axis stops it.
  if (speed.x != 0 || speed.y != 0) StopCurrentAnimation();
}

void CustomizationPanelFiller::OnScrollingTreskAnimations(Vector2) {
  if (treskAnimationClicked) treskAnimationClicked->CloseBallon();
}

// Until this ends, and for good if it fails, `customTreskAnimator` is unset and previews use the
// built-in animator.
Promise<> CustomizationPanelFiller::LoadCustomAnimator() {
  const auto loaded =
      co_await Settled(match::TreskAnimationManager::LoadTreskAnimator(customTreskAnimatorParent));
  if (loaded) {
    customTreskAnimator = loaded.Value();
  } else {
    LogWarning("[Customization] The built-in celebration stands in: {0}", loaded.Error().Message());
  }
}

void CustomizationPanelFiller::OnEnable() {
  ServiceLocator::UserManager()->OnUserDataChanged.Subscribe(
      this, &CustomizationPanelFiller::OnUserDataChanged);
}

void CustomizationPanelFiller::OnDisable() {
  // Ends the subscription made in `OnEnable`, so a hidden panel does not redraw its rows on each
  // change of the user's data.
  if (const auto users = ServiceLocator::UserManager()) users->OnUserDataChanged.Unsubscribe(this);
}

// The celebration's own call lifts its cover as its answer comes: this change lifts none.
void CustomizationPanelFiller::OnUserDataChanged(const data::UserChangedEventArgs&) {
  RefreshTreskAnimations();
}

// Draws the whole panel anew. It also turns placing off, so an emoji picked but not placed earlier
// is not carried over.
void CustomizationPanelFiller::Fill() {
  FillAllEmojis(false);
  RefreshFavoriteDeck();
  FillAllTreskAnimations();
  RefreshTreskAnimations();
  ShowPlacing(false);
}

// The lists and the view of the emoji being placed exclude each other. `OnClick_EmojiDeck` reads
// the mode back from whether `emojiSelectedContainer` is active, so it must be switched here and
// not by hand.
void CustomizationPanelFiller::ShowPlacing(bool placing) {
  Show(emojiSelectedContainer, placing);
  Show(emojiContainer, !placing);
}

// Rebuilds the emoji lists from the packs. With `onlyOwned` the not owned tiles and their title
// are left untouched, which takes all three checks of the flag: clearing without refilling would
// empty that list, refilling without clearing would double it.
void CustomizationPanelFiller::FillAllEmojis(bool onlyOwned) {
  if (emojiOwnedScrollerContent) emojiOwnedScrollerContent.DestroyChildren();
  if (!onlyOwned && emojiNotOwnedScrollerContent) emojiNotOwnedScrollerContent.DestroyChildren();
  const auto packs = ServiceLocator::ChatPackInitializer();
  // The lists are already cleared by now, so without the packs they stay empty.
  if (!packs) return;
  List<Ref<chat::ChatPack>> all = packs->itemsMegaPack;
  auto ordinary = packs->items;
  // Mega packs keep their own order and come first; only the ordinary ones are sorted by id. Mega
  // pack 9 with ordinary packs 5 and 2 gives 9, 2, 5.
  std::stable_sort(ordinary.begin(), ordinary.end(),
                   [](const auto& a, const auto& b) { return a->Id() < b->Id(); });
  all.AddRange(ordinary);
  const chat::ChatPackManager owned(packs->chatPackConfig);
  int ownedTiles = 0, notOwnedTiles = 0;
  const Handle<CustomizationPanelFiller> self(this);
  for (const auto& pack : all) {
    const auto emojis = pack.As<chat::EmojiPack>();
    // Packs of other kinds than emojis are passed over.
    if (!emojis) continue;
    const bool isOwned = owned.IsOwned(*pack);
    if (!isOwned && onlyOwned) continue;
    for (const auto& emoji : emojis->TypedContents()) {
      // Emojis already in the deck are shown there and not in the lists, so the lists must be
      // filled again after the deck changes.
      if (!emoji->sendEnabled || InDeck(emoji->Id())) continue;
      if (isOwned) {
        const Node tile = Instantiate(emojiOwnedTemplate, emojiOwnedScrollerContent,
                                      Format("Owned{0}", emoji->Id()));
        tile.Get<CustomizationPanelEmojiOwned>()->Initialize(self, emoji->Id(), emoji->rarity);
        ++ownedTiles;
      } else {
        const Node tile = Instantiate(emojiNotOwnedTemplate, emojiNotOwnedScrollerContent,
                                      Format("NotOwned{0}", emoji->Id()));
        tile.Get<CustomizationPanelEmojiNotOwned>()->Initialize(self, emoji->Id(), emoji->rarity);
        ++notOwnedTiles;
      }
    }
  }
  // Titles go by the tiles made, not by the packs owned: if all the owned emojis are in the deck,
  // the count is 0 and the title hides.
  Show(emojiOwnedTitle, ownedTiles > 0);
  if (!onlyOwned) Show(emojiNotOwnedTitle, notOwnedTiles > 0);
}

void CustomizationPanelFiller::RefreshFavoriteDeck() {
  const auto deck = ServiceLocator::EmojiDeck();
  for (int slot = 0; slot < emojiDeck.Count(); ++slot) {
    const auto& tile = emojiDeck[slot];
    if (!tile || !tile->emoji) continue;
    // An id below 1 means an empty slot, and its image is switched off. Without a deck service
    // every slot counts as empty.
    const int id = deck ? static_cast<int>(deck->GetEmoji(slot)) : 0;
    if (const auto image = tile->emoji->GetImage()) image->SetEnabled(id >= 1);
    if (id >= 1) tile->InitializeEmoji(id);
  }
}

int CustomizationPanelFiller::ChosenTreskAnimation() {
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  // With no user the choice is taken to be 0.
  return user ? user->TreskAnimation() : 0;
}

void CustomizationPanelFiller::AddTreskAnimation(int treskId, bool selected) {
  const Node row = Instantiate(treskAnimationTemplate, treskAnimationContent,
                               Format("TreskAnimation{0}", treskId));
  const auto element = row.Get<CustomizationPanelTreskAnimation>();
  element->Initialize(Handle<CustomizationPanelFiller>(this), treskId, selected);
  allTreskAnimations.Add(element);
}

void CustomizationPanelFiller::FillAllTreskAnimations() {
  // The old handles are dropped together with the rows they point to, before new ones are added.
  allTreskAnimations = {};
  if (treskAnimationContent) treskAnimationContent.DestroyChildren();
  const int chosen = ChosenTreskAnimation();
  // The default celebration heads the list whether or not anything is owned.
  AddTreskAnimation(match::TreskAnimationManager::kDefault,
                    chosen == match::TreskAnimationManager::kDefault);
  const auto owned = Shared<match::TreskAnimationManager>().GetTreskAnimationOwned();
  for (const int id : owned) {
    AddTreskAnimation(id, id == chosen);
    Show(noTreskOwnedMessage, false);
  }
  // Owning 7 and 8 gives three rows: the default, 7 and 8. Owning none goes on to add the empty
  // places and the message.
  if (!owned.IsEmpty()) return;
  for (int i = 0; i < kEmptyRows; ++i)
    AddTreskAnimation(match::TreskAnimationManager::kEmpty, false);
  Show(noTreskOwnedMessage, true);
}

void CustomizationPanelFiller::RefreshTreskAnimations() {
  const int chosen = ChosenTreskAnimation();
  for (const auto& row : allTreskAnimations) {
    if (row) row->SetSelected(row->treskId == chosen);
  }
}

// Quiets the last tapped tile of each kind, not just one, since a tap in one list must also stop
// what plays in another or in the deck.
void CustomizationPanelFiller::StopCurrentAnimation() {
  if (emojiOwnedClicked) {
    emojiOwnedClicked->CloseBallon();
    emojiOwnedClicked->StopEmojiAnimation();
  }
  if (emojiNotOwnedClicked) emojiNotOwnedClicked->StopEmojiAnimation();
  if (emojiDeckClicked) emojiDeckClicked->StopEmojiAnimation();
}

void CustomizationPanelFiller::OnTabChanged() {
  StopCurrentAnimation();
  if (treskAnimationClicked) treskAnimationClicked->CloseBallon();
}

void CustomizationPanelFiller::OnClick_EmojiOwned(Handle<CustomizationPanelEmojiOwned> tile) {
  // Must come before the new tile is remembered: after it, the previous tile could no longer be
  // reached and would keep playing.
  StopCurrentAnimation();
  emojiOwnedClicked = tile;
  tile->ShowEmojiAnimation(false);
  if (!InDeck(tile->EmojiId())) tile->OpenBallon();
}

void CustomizationPanelFiller::OnClick_EmojiOwned_Use(int emojiId) {
  // The deck may already hold the emoji, and one emoji is not placed twice.
  if (InDeck(emojiId)) return;
  StopCurrentAnimation();
  if (emojiSelected) emojiSelected->Initialize(emojiId);
  ShowPlacing(true);
}

void CustomizationPanelFiller::OnClick_EmojiNotOwned(Handle<CustomizationPanelEmojiNotOwned> tile) {
  StopCurrentAnimation();
  emojiNotOwnedClicked = tile;
  tile->ShowEmojiAnimation(true);
}

void CustomizationPanelFiller::OnClick_EmojiDeck(int slotId,
                                                 Handle<CustomizationPanelEmojiDeck> tile) {
  // While placing, a tap on a slot means "put it here". It returns even when there is nothing
  // valid to place, so a slot's own emoji never plays in this mode.
  if (emojiSelectedContainer && emojiSelectedContainer.ActiveSelf()) {
    const int emojiId = emojiSelected ? emojiSelected->EmojiId() : 0;
    if (emojiId > 0 && !InDeck(emojiId)) PlaceEmoji(slotId, emojiId).Forget();
    return;
  }
  if (!tile || tile->EmojiId() <= 0) return;
  StopCurrentAnimation();
  emojiDeckClicked = tile;
  tile->ShowEmojiAnimation(false);
}

// The cover lasts as long as this routine, so it is up during the call and goes on either way out.
Promise<> CustomizationPanelFiller::PlaceEmoji(int slotId, int emojiId) {
  const LoadingCover cover;
  const auto placed = co_await Settled(chat::SetEmojiDeck(slotId, emojiId, ""));
  if (!placed) {
    LogError("[Customization] The deck was not changed: {0}", placed.Error().Message());
    ConnectionToast();
    // Placing stays on after a failure, so the player can tap a slot again without picking the
    // emoji anew.
    co_return;
  }
  // The emoji placed leaves the owned list, and an owned one it replaced comes back to it. The
  // tiles read the deck, so this has to follow the server's answer.
  FillAllEmojis(true);
  RefreshFavoriteDeck();
  ShowPlacing(false);
}

void CustomizationPanelFiller::OnClick_CloseEmojiSelected() { ShowPlacing(false); }

void CustomizationPanelFiller::OnClick_TreskAnimation(
    Handle<CustomizationPanelTreskAnimation> row) {
  if (treskAnimationClicked && treskAnimationClicked != row) treskAnimationClicked->CloseBallon();
  treskAnimationClicked = row;
  // The chosen celebration has nothing to "use", so a tap plays it at once instead of opening the
  // balloon.
  if (row->treskId == ChosenTreskAnimation()) return OnClick_TreskAnimation_Preview(row);
  row->OpenBallon();
}

void CustomizationPanelFiller::OnClick_TreskAnimation_Preview(
    Handle<CustomizationPanelTreskAnimation> row) {
  const Handle<Animator> animator = customTreskAnimator ? customTreskAnimator : treskAnimator;
  if (!animator || !row) return;
  // The index is set before the trigger, so that it is already in place when "Show" fires.
  animator->SetInteger("Index", row->treskId);
  animator->SetTrigger("Show");
  Show(treskAnimationBackGround, true);
  HideBackgroundAfter(animator).Forget();
}

// The wait is a fixed time from the trigger; it does not ask the animator whether the celebration
// has ended.
Promise<> CustomizationPanelFiller::HideBackgroundAfter(Handle<Animator>) {
  co_await Delay(kPreviewSeconds);
  Show(treskAnimationBackGround, false);
}

void CustomizationPanelFiller::OnClick_TreskAnimation_Use(
    Handle<CustomizationPanelTreskAnimation> row) {
  if (row) UseTreskAnimation(row->treskId).Forget();
}

// The choice itself arrives with the server's change of the user data.
Promise<> CustomizationPanelFiller::UseTreskAnimation(int treskId) {
  const LoadingCover cover;
  const auto answer = co_await Settled(chat::TreskAnimation_SetTreskAnimation(treskId));
  if (!answer) {
    LogError("[Customization] The celebration was not chosen: {0}", answer.Error().Message());
    ConnectionToast();
    co_return;
  }
  // An answer can arrive and still refuse the choice. The rows are then marked from the user's
  // data as in the other case, so the border stays on what is really chosen.
  if (!answer.Value().confirm) ConnectionToast();
  RefreshTreskAnimations();
}

}  // namespace tresk::social
