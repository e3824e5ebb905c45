/*
 * Fills the emoji pickers and passes the tapped emoji to the place that shows them. A cell works
 * in one of two ways: a preview shows the emoji in the cell's own picture for the match chat,
 * while a fill puts a copy into its container for a direct message. The panel fillers choose the
 * way: Initialize previews, and Fill needs an IEmojiPickerContext. Both read the deck slot by
 * slot, and the grid filler adds owned emojis outside the deck in a scrolling section. A separate
 * filler lists recent and owned emojis, and the builder at the end puts it under the deck in one
 * popup.
 */
#include "chat/emoji/emoji_picker.h"

#include "chat/emoji/emoji_deck.h"
#include "chat/emoji/emoji_grid.h"
#include "chat/packs/chat_pack_loading.h"
#include "chat/packs/chat_pack_manager.h"
#include "chat/table/game_chat_ui.h"
#include "chat/widgets/chat_pieces.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/engine/controls/button.h"
#include "ui/kit/kit.h"

namespace tresk::chat {

namespace {

// Used for both the grid's cells and the size given to each cell's builder, so that the two agree.
constexpr float kDeckCell = 96;

}  // namespace

// A cell.

void EmojiChatPanelElementFiller::FillPreview(const AnimatedEmojiTemplate& emoji,
                                              const std::string& currentEmojiPreview, int emojiId,
                                              Ref<ChatElement> chatElement,
                                              Handle<GameChatUI> gameChatUI) {
  // The preview emoji is part of the cell and is set up again for each id, whereas a fill builds a
  // copy of its own.
  currentEmoji_ = previewEmoji;
  if (currentEmoji_) {
    currentEmoji_->Setup(emoji, emojiId);
    currentEmoji_->GetNode().SetName(Format("Shows_{0}", emojiId));
  }
  currentChatElement_ = std::move(chatElement);
  gameChatUI_ = gameChatUI;
  if (emojiPreview) {
    // In a built cell this is the preview emoji's own image, so the still picture replaces the
    // first frame that Setup has just put there. A sheet of two or more frames takes over again at
    // its next frame change.
    emojiPreview->SetSprite(EmojiSprite(currentEmojiPreview));
    emojiPreview->GetNode().SetActive(true);
    if (sendMessage) sendMessage->SetInteractable(true);
  }
  FillDecorations(emojiId);
}

// Only the picture is hidden. The preview's node stays, since it carries the button and the
// container for copies.
void EmojiChatPanelElementFiller::ClearPreview() {
  currentChatElement_ = nullptr;
  currentEmoji_ = nullptr;
  if (emojiPreview) {
    emojiPreview->GetNode().SetActive(false);
    if (sendMessage) sendMessage->SetInteractable(false);
  }
  for (const auto& node : enableIfLegendary) node.SetActive(false);
  for (const auto& node : enableIfNormal) node.SetActive(false);
}

// The recipient is stored with the cell and goes out with the next Send, so it is set even when
// the emoji copy is reused.
void EmojiChatPanelElementFiller::Fill(const AnimatedEmojiTemplate& emoji, int emojiId,
                                       EmojiScaleMode scaleMode, const std::string& recipientId,
                                       bool interactable) {
  InstatiateEmojii(emoji, emojiId, scaleMode, interactable);
  if (sendMessage) sendMessage->SetInteractable(true);
  currentRecipientId = recipientId;
  FillDecorations(emojiId);
}

// Empties the container of copies, and forgets the current emoji first so that no handle to a
// destroyed copy is kept. The preview picture is left alone.
void EmojiChatPanelElementFiller::Clear() {
  currentEmoji_ = nullptr;
  currentChatElement_ = nullptr;
  if (emojiContainer) emojiContainer.DestroyChildren();
}

void EmojiChatPanelElementFiller::InstatiateEmojii(const AnimatedEmojiTemplate& emoji, int emojiId,
                                                   EmojiScaleMode scaleMode, bool interactable) {
  // Filling a cell again from the same template keeps the copy that is there and changes only its
  // scale, which spares a rebuild each time the panel is filled.
  if (currentEmoji_ && currentEmoji_->animatedEmojiId == emoji.animatedEmojiId) {
    currentEmoji_->SetScaleMode(scaleMode);
    return;
  }
  Clear();
  if (!emojiContainer) return;
  // The node gets the template's preferred height as both width and height; the scale mode then
  // shrinks it, so a height of 90 at HalfSize shows as 45.
  auto& made = BuildAnimatedEmoji(emojiContainer, emoji.preferredHeight);
  made.GetNode().Place(anchor::kCenter, {0, 0}, {emoji.preferredHeight, emoji.preferredHeight});
  made.GetNode().SetName(Format("Shows_{0}", emojiId));
  made.Setup(emoji, emojiId);
  made.SetScaleMode(scaleMode);
  made.emojiID = emojiId;
  made.animationOnClick = interactable;
  made.animationOnEnable = interactable;
  // A copy that takes no taps lets them through to the cell's own button.
  made.button->SetInteractable(interactable);
  if (made.button->targetGraphic) made.button->targetGraphic->raycastTarget = interactable;
  if (made.image) made.image->raycastTarget = interactable;
  currentEmoji_ = made;
}

// An unknown rarity leaves the decorations as they were. A known one that is neither normal nor
// legendary turns both sets off.
void EmojiChatPanelElementFiller::FillDecorations(int emojiId) {
  const auto packs = ServiceLocator::ChatPackInitializer();
  const std::string rarity = packs ? packs->GetEmojiRarity(emojiId) : std::string();
  if (rarity.empty()) return;
  const bool normal = rarity == RARITY_NORMAL, legendary = rarity == RARITY_LEGENDARY;
  for (const auto& node : enableIfNormal) node.SetActive(normal);
  for (const auto& node : enableIfLegendary) node.SetActive(legendary);
}

// A cell without an emoji still calls the action, with id 0, so the receiver has to check the id.
void EmojiChatPanelElementFiller::Send() {
  if (!send) return;
  send({.id = currentEmoji_ ? currentEmoji_->emojiID : 0,
        .emoji = currentEmoji_,
        .element = currentChatElement_,
        .gameChatUI = gameChatUI_,
        .recipientId = currentRecipientId});
}

// Builds a cell that both ways of filling can use. The button belongs to the preview emoji, and
// its picture starts hidden until FillPreview shows it. At size 96 the preview and the copy's
// container are 84 wide, which leaves a margin of 6 on each side.
Handle<EmojiChatPanelElementFiller> BuildEmojiPickerCell(Node parent, const std::string& name,
                                                         float size, EmojiSend send) {
  const auto cell = kit::Area(parent, name, {size, size});
  auto& filler = cell.node.Add<EmojiChatPanelElementFiller>();
  filler.send = std::move(send);
  const Node legendary = kit::Picture(cell, "Legendary", "ui/effects/glow").Fill().node;
  legendary.Get<Image>()->color = kit::color::kGold;
  legendary.SetActive(false);
  filler.enableIfLegendary = {legendary};
  auto& preview = BuildAnimatedEmoji(cell, size - 12);
  filler.previewEmoji = preview;
  filler.emojiPreview = preview.image;
  preview.image->GetNode().SetActive(false);
  filler.sendMessage = preview.button;
  // This comes on top of the button's own tap action, which plays the hop only if animationOnClick
  // is set. Here it stays off, so a tap just sends.
  preview.button->onClick.Subscribe(filler, &EmojiChatPanelElementFiller::Send);
  // Inside the button, so that a copy which takes no taps leaves them to it.
  filler.emojiContainer = kit::Area(preview.GetNode(), "Copy", {size - 12, size - 12}).node;
  return filler;
}

// The deck.

void EmojiChatPanelFiller::Awake() {
  if (legacyChatScroll) legacyChatScroll.SetActive(false);
  if (legacyChatButtonRecents) legacyChatButtonRecents.SetActive(false);
}

// Only a panel tied to the match chat fills itself when it shows. Without that screen the cells
// wait for Fill and its context.
void EmojiChatPanelFiller::OnEnable() {
  if (gameChatUI) Initialize();
}

void EmojiChatPanelFiller::Initialize() {
  LogDebug("[EmojiChatPanelFIller] Initialize game chat");
  InitializeDeck(elementFillers);
}

void EmojiChatPanelFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto friendContext = context.As<IEmojiPickerContext>();
  if (!friendContext) {
    LogError("[EmojiChatPanelFIller] NO CONTEXT");
    return;
  }
  LogDebug("[EmojiChatPanelFIller] GOT CONTEXT");
  FillDeck(elementFillers, *friendContext, EmojiScaleMode::HalfSize);
}

// Both the template and the still picture are needed; if either is missing the cell is left
// unchanged.
void EmojiChatPanelFiller::PreviewCell(EmojiChatPanelElementFiller& cell, int emojiId) {
  const auto packs = ServiceLocator::ChatPackInitializer();
  if (!packs) return;
  const auto prefab = packs->GetPrefabFromID(emojiId);
  const auto sprite = packs->GetSpriteFromID(emojiId);
  if (prefab && !sprite.empty()) {
    cell.FillPreview(*prefab, sprite, emojiId, packs->GetChatElementFromID(emojiId), gameChatUI);
  }
}

// The copy is made non-interactable because the cell's own button does the sending. The result
// tells whether the packs know a template for the id.
bool EmojiChatPanelFiller::FillCell(EmojiChatPanelElementFiller& cell, int emojiId,
                                    const IEmojiPickerContext& context, EmojiScaleMode scale) {
  const auto packs = ServiceLocator::ChatPackInitializer();
  if (!packs) return false;
  const auto prefab = packs->GetPrefabFromID(emojiId);
  if (!prefab) return false;
  cell.Fill(*prefab, emojiId, scale, context.RecipientId(), false);
  return true;
}

// The cell's index is the deck's slot, and ids below 1 count as empty. A ninth cell would read
// slot 8, get 0 and be cleared. The handles in the list must be live, since they are dereferenced
// unchecked.
void EmojiChatPanelFiller::InitializeDeck(const List<Handle<EmojiChatPanelElementFiller>>& cells) {
  const auto deck = ServiceLocator::EmojiDeck();
  for (int slot = 0; slot < cells.Count(); ++slot) {
    const int64_t id = deck ? deck->GetEmoji(slot) : 0;
    if (id < 1) {
      cells[slot]->ClearPreview();
    } else {
      PreviewCell(*cells[slot], static_cast<int>(id));
    }
  }
}

// Follows the same slots as InitializeDeck but makes copies. With ids 12 and 0 in the first two
// slots, the first cell shows 12 and can be tapped, while the second only loses its taps.
void EmojiChatPanelFiller::FillDeck(const List<Handle<EmojiChatPanelElementFiller>>& cells,
                                    const IEmojiPickerContext& context, EmojiScaleMode scale) {
  const auto deck = ServiceLocator::EmojiDeck();
  for (int slot = 0; slot < cells.Count(); ++slot) {
    auto& cell = *cells[slot];
    const int64_t id = deck ? deck->GetEmoji(slot) : 0;
    // An empty slot keeps what it showed, and takes no tap.
    if (cell.sendMessage) cell.sendMessage->SetInteractable(id >= 1);
    if (id >= 1) FillCell(cell, static_cast<int>(id), context, scale);
  }
}

void EmojiChatPanelFiller::OnFocus(bool /*entering*/) {
  // Only the tab that shows plays; the emoji tab may be hidden behind the phrases.
  if (enableRandomAnimation && IsActiveAndEnabled()) {
    randomAnimation_ = StartRoutine(TriggerRandomAnimation());
  }
}

void EmojiChatPanelFiller::OnUnfocus(bool /*exiting*/) {
  // The routine loops without end, so this stop is what finishes it when the panel loses focus.
  if (enableRandomAnimation) randomAnimation_.Stop();
}

// Waits once for the starting delay, then plays one random cell per interval. A pick that lands on
// a cell without an emoji plays nothing in that round.
Routine EmojiChatPanelFiller::TriggerRandomAnimation() {
  co_await Delay(randomAnimationDelay);
  while (true) {
    if (!elementFillers.IsEmpty()) {
      const auto& cell = elementFillers[Random::Shared().Next(elementFillers.Count())];
      if (cell && cell->CurrentEmoji()) cell->CurrentEmoji()->Play();
    }
    co_await Delay(randomAnimationTime);
  }
}

// The deck and the scrolling section.

List<Ref<EmojiChat>> EmojiChatGridFiller::GetOwnedEmojiNotInDeck() const {
  // Any missing service gives an empty list, which the callers treat as nothing more to show, and
  // so they use the static section.
  const auto packs = ServiceLocator::ChatPackInitializer();
  const auto deck = ServiceLocator::EmojiDeck();
  const auto user = data::CurrentUser();
  if (!packs || !deck || !user) return {};
  auto all = packs->chatPackConfig->packsMegaPack;
  all.AddRange(packs->chatPackConfig->packs);
  // Both pack lists are merged and ordered by pack id, which sets the order of the scrolling cells
  // whichever list a pack came from.
  all = all.OrderBy([](const Ref<ChatPack>& pack) { return pack->Id(); });
  List<Ref<EmojiChat>> owned;
  for (const auto& pack : all) {
    const auto emojis = pack.As<EmojiPack>();
    // Owning a pack means a positive balance of its currency: a pack with the display name "cats"
    // is checked under "currency.emoji.cats". Packs of other kinds are skipped by the cast.
    if (!emojis || user->GetCurrency("currency.emoji." + pack->displayName) <= 0) continue;
    for (const auto& emoji : emojis->contents) {
      // Deck emojis already have cells of their own, and those with sending switched off are not
      // offered.
      if (!deck->IsInDeck(emoji->id) && emoji->sendEnabled) owned.Add(emoji);
    }
  }
  return owned;
}

// Exactly one section is active afterwards. Both nodes must exist, which the callers check first.
void EmojiChatGridFiller::ShowSections(bool more) {
  staticSection.SetActive(!more);
  scrollSection.SetActive(more);
}

// Searches the cells added to the scrolling grid, not the deck's. Dead handles and cells without
// an emoji do not match.
bool EmojiChatGridFiller::Shown(int emojiId) const {
  return activeEmojis_.Any([&](const auto& cell) {
    return cell && cell->CurrentEmoji() && cell->CurrentEmoji()->emojiID == emojiId;
  });
}

void EmojiChatGridFiller::Initialize() {
  LogDebug("[EmojiChatPanelFiller] Initialize game chat");
  // A layout that lacks either section has only the static deck cells, so extra emojis are not
  // looked up for it.
  if (!staticSection || !scrollSection) {
    InitializeDeck(elementFillers);
  } else {
    const auto more = GetOwnedEmojiNotInDeck();
    if (more.IsEmpty()) {
      InitializeDeck(elementFillers);
    } else {
      InitializeScrollSection(more);
    }
    ShowSections(!more.IsEmpty());
  }
}

// The deck comes first in its own scroll cells, and then one new cell is added per extra emoji.
// Cells from an earlier call stay in activeEmojis_, so an emoji already shown there is not added
// twice.
void EmojiChatGridFiller::InitializeScrollSection(const List<Ref<EmojiChat>>& emojis) {
  InitializeDeck(elementScrollFillers);
  for (const auto& emoji : emojis) {
    if (Shown(emoji->id)) continue;
    const auto cell = emojiPlaceholder(scrollGridContainer);
    PreviewCell(*cell, emoji->id);
    activeEmojis_.Add(cell);
  }
}

void EmojiChatGridFiller::Fill(Ref<navigation::IPanelContext> context) {
  FillPanel(context, EmojiScaleMode::OneThirdSize);
}

void EmojiChatGridFiller::FillHome2020(Ref<navigation::IPanelContext> context) {
  FillPanel(context, EmojiScaleMode::HalfSize);
}

// The given scale applies to the scrolling section alone; the static deck is always filled at
// HalfSize. Fill and FillHome2020 differ only in that value.
void EmojiChatGridFiller::FillPanel(const Ref<navigation::IPanelContext>& context,
                                    EmojiScaleMode scrollScale) {
  const auto friendContext = context.As<IEmojiPickerContext>();
  if (!friendContext) {
    LogError("[EmojiChatPanelFiller] NO CONTEXT");
    return;
  }
  LogDebug("[EmojiChatPanelFiller] GOT CONTEXT");
  if (!staticSection || !scrollSection) {
    FillDeck(elementFillers, *friendContext, EmojiScaleMode::HalfSize);
    return;
  }
  const auto more = GetOwnedEmojiNotInDeck();
  if (more.IsEmpty()) {
    FillDeck(elementFillers, *friendContext, EmojiScaleMode::HalfSize);
  } else {
    FillScrollSection(more, *friendContext, scrollScale);
  }
  ShowSections(!more.IsEmpty());
}

void EmojiChatGridFiller::FillScrollSection(const List<Ref<EmojiChat>>& emojis,
                                            const IEmojiPickerContext& context,
                                            EmojiScaleMode scale) {
  FillDeck(elementScrollFillers, context, scale);
  const auto packs = ServiceLocator::ChatPackInitializer();
  for (const auto& emoji : emojis) {
    // The template is checked before a cell is made, because FillCell would refuse the id and
    // leave an empty cell in the grid.
    if (Shown(emoji->id) || !packs || !packs->GetPrefabFromID(emoji->id)) continue;
    const auto cell = emojiPlaceholder(scrollGridContainer);
    if (cell->sendMessage) cell->sendMessage->SetInteractable(true);
    FillCell(*cell, emoji->id, context, scale);
    activeEmojis_.Add(cell);
  }
}

// The recent emojis and every owned one.

void TeamChatEmojiiFiller::Awake() { ownManager_ = !chatPackManager; }

// Awake notes whether a manager had been assigned by then. An assigned one is kept, and otherwise
// a new one is made at every fill.
void TeamChatEmojiiFiller::Fill(Ref<navigation::IPanelContext>) {
  // The packs are loaded again after each open-app: the manager follows the latest.
  const auto packs = ServiceLocator::ChatPackInitializer();
  if (ownManager_ && packs) chatPackManager = MakeRef<ChatPackManager>(packs->chatPackConfig);
  // The filler is its own collector, so the lists have to be gathered before the layout reads
  // them.
  Collect(chatPackManager.Get());
  LayEmojis({elementPrefab, contentHolder, recentHolder, recentTitle}, *this,
            {*this, [this](Ref<ChatElement> tapped) { OnChatButtonClick(tapped); }});
}

// An element that is not an emoji closes the picker without sending. Otherwise the choice carries
// just the id and the element, and its emoji handle, chat screen and recipient stay empty.
void TeamChatEmojiiFiller::OnChatButtonClick(Ref<ChatElement> element) {
  const auto emoji = element.As<EmojiChat>();
  if (!emoji) {
    ServiceLocator::Navigator()->Back().Forget();
    return;
  }
  // Recorded at once: the send's outcome does not change what was picked.
  Visit(emoji);
  SaveRecents();
  // The send goes back, as a deck cell's does.
  if (send) send({.id = emoji->id, .element = element});
}

// Builds the whole picker in one card: the deck on top, then the recent emojis, then a scrolling
// grid of the owned ones. All of them report to the same send action.
void BuildEmojiPickerPanel(Node popup, EmojiSend send) {
  const auto card = kit::PopupCard(popup, {.title = "EmojiChat_Title"});
  const Node body = kit::Column(card, "Body");
  auto& deck = navigation::ConnectFiller(popup, body.Add<EmojiChatPanelFiller>());
  // Switched off here, so OnFocus starts no routine and the deck stays still.
  deck.enableRandomAnimation = false;
  const auto deckGrid =
      kit::Grid(body, "Deck", {.cell = {kDeckCell, kDeckCell}, .columns = 4, .gap = kit::kTight});
  // Eight cells match EmojiDeck::NUM_SLOTS and fill two rows of four. Each cell gets its own copy
  // of the action, so the loop has to run before the action is moved into the lower filler.
  for (int slot = 0; slot < 8; ++slot) {
    deck.elementFillers.Add(
        BuildEmojiPickerCell(deckGrid, Format("Deck_{0}", slot), kDeckCell, send));
  }
  auto& grid = navigation::AddFiller<TeamChatEmojiiFiller>(popup);
  grid.send = std::move(send);
  // LayEmojis instantiates this builder for each recent and owned emoji, and lays out nothing
  // without it.
  grid.elementPrefab = BuildEmojiCell;
  grid.recentTitle = kit::Caption(body, "RecentTitle", "EmojiChat_Recent").node;
  grid.recentHolder = kit::Row(body, "Recent", {.gap = kit::kTight});
  kit::Caption(body, "AllTitle", "Teams_EmojiAll");
  const auto scroll = kit::ScrollList(body, "All").Height(420);
  grid.contentHolder =
      kit::Grid(scroll, "Grid", {.cell = {84, 84}, .columns = 6, .gap = kit::kTight});
}

}  // namespace tresk::chat
