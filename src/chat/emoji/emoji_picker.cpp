#include "chat/emoji/emoji_picker.h"

#include "analytics/analytics_manager.h"
#include "chat/emoji/emoji_deck.h"
#include "chat/packs/chat_pack_loading.h"
#include "chat/table/game_chat_ui.h"
#include "clubs/chat/team_chat_emoji.h"
#include "clubs/screens/club_screens.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/engine/controls/button.h"
#include "social/conversations/conversation_panel.h"
#include "social/conversations/friends_conversations_controller.h"
#include "ui/kit/kit.h"

namespace tresk::chat {

namespace {

void SendProvocation(int emojiId) {
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_ProvocationSendemoji(ToText(emojiId));
  }
}

/// The loading screen covers a send that takes longer than half a second.
Promise<> SendToFriend(std::string recipientId, int emojiId) {
  const auto conversations = ServiceLocator::FriendsConversationsController();
  if (!conversations) co_return;
  {
    const LoadingCover cover(0.5f);
    static_cast<void>(co_await social::SendWithToast(
        conversations->SendMessage(recipientId, Format("%%{0}%%", emojiId))));
  }
  SendProvocation(emojiId);
}

std::string RecipientOf(const social::FriendChatEmojiiContext& context) {
  return context.user ? context.user->UserId : std::string();
}

}  // namespace

// A cell.

void EmojiChatPanelElementFiller::FillPreview(const AnimatedEmojiTemplate& emoji,
                                              const std::string& currentEmojiPreview, int emojiId,
                                              Ref<ChatElement> chatElement,
                                              Handle<GameChatUI> gameChatUI) {
  currentEmoji_ = previewEmoji;
  if (currentEmoji_) {
    currentEmoji_->Setup(emoji, emojiId);
    currentEmoji_->GetNode().SetName(Format("Shows_{0}", emojiId));
  }
  currentChatElement_ = std::move(chatElement);
  gameChatUI_ = gameChatUI;
  if (emojiPreview) {
    emojiPreview->SetSprite(EmojiSprite(currentEmojiPreview));
    emojiPreview->GetNode().SetActive(true);
    if (sendMessage) sendMessage->SetInteractable(true);
  }
  FillDecorations(emojiId);
}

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

void EmojiChatPanelElementFiller::Fill(const AnimatedEmojiTemplate& emoji, int emojiId,
                                       EmojiScaleMode scaleMode, const std::string& recipientId,
                                       bool interactable) {
  InstatiateEmojii(emoji, emojiId, scaleMode, interactable);
  if (sendMessage) sendMessage->SetInteractable(true);
  currentRecipientId = recipientId;
  FillDecorations(emojiId);
}

void EmojiChatPanelElementFiller::Clear() {
  currentEmoji_ = nullptr;
  currentChatElement_ = nullptr;
  if (emojiContainer) emojiContainer.DestroyChildren();
}

void EmojiChatPanelElementFiller::InstatiateEmojii(const AnimatedEmojiTemplate& emoji, int emojiId,
                                                   EmojiScaleMode scaleMode, bool interactable) {
  if (currentEmoji_ && currentEmoji_->animatedEmojiId == emoji.animatedEmojiId) {
    currentEmoji_->SetScaleMode(scaleMode);
    return;
  }
  Clear();
  if (!emojiContainer) return;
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

void EmojiChatPanelElementFiller::FillDecorations(int emojiId) {
  const auto packs = ServiceLocator::ChatPackInitializer();
  const std::string rarity = packs ? packs->GetEmojiRarity(emojiId) : std::string();
  if (rarity.empty()) return;
  const bool normal = rarity == RARITY_NORMAL, legendary = rarity == RARITY_LEGENDARY;
  for (const auto& node : enableIfNormal) node.SetActive(normal);
  for (const auto& node : enableIfLegendary) node.SetActive(legendary);
}

void EmojiChatPanelElementFiller::SendEmojiMessage() {
  if (!currentEmoji_ || currentRecipientId.empty()) return;
  SendToFriend(currentRecipientId, currentEmoji_->emojiID).Forget();
  ServiceLocator::Navigator()->Back().Forget();
}

void EmojiChatPanelElementFiller::SendTeamEmojiMessage() {
  if (!currentEmoji_) return;
  const int id = currentEmoji_->emojiID;
  clubs::SendTeamChatOrTell(Format("%%{0}%%", id))
      .Then(kNoOwner,
            [id](bool sent) {
              if (sent) SendProvocation(id);
            })
      .Forget();
  clubs::Quietly(ServiceLocator::Navigator()->Back());
}

void EmojiChatPanelElementFiller::SendGameEmojiMessage() {
  if (gameChatUI_ && currentChatElement_) gameChatUI_->OnChatButtonClick(currentChatElement_);
}

Handle<EmojiChatPanelElementFiller> BuildEmojiPickerCell(
    Node parent, const std::string& name, float size, void (EmojiChatPanelElementFiller::*send)()) {
  const auto cell = kit::Area(parent, name, {size, size});
  auto& filler = cell.node.Add<EmojiChatPanelElementFiller>();
  const Node legendary = kit::Picture(cell, "Legendary", "ui/effects/glow").Fill().node;
  legendary.Get<Image>()->color = kit::color::kGold;
  legendary.SetActive(false);
  filler.enableIfLegendary = {legendary};
  auto& preview = BuildAnimatedEmoji(cell, size - 12);
  filler.previewEmoji = preview;
  filler.emojiPreview = preview.image;
  preview.image->GetNode().SetActive(false);
  filler.sendMessage = preview.button;
  preview.button->onClick.Subscribe(filler, send);
  // Inside the button, so that a copy which takes no taps leaves them to it.
  filler.emojiContainer = kit::Area(preview.GetNode(), "Copy", {size - 12, size - 12}).node;
  return filler;
}

// The deck.

void EmojiChatPanelFiller::Awake() {
  if (legacyChatScroll) legacyChatScroll.SetActive(false);
  if (legacyChatButtonRecents) legacyChatButtonRecents.SetActive(false);
}

void EmojiChatPanelFiller::OnEnable() {
  if (gameChatUI) Initialize();
}

void EmojiChatPanelFiller::Initialize() {
  LogDebug("[EmojiChatPanelFIller] Initialize game chat");
  InitializeDeck(elementFillers);
}

void EmojiChatPanelFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto friendContext = context.As<social::FriendChatEmojiiContext>();
  if (!friendContext) {
    LogError("[EmojiChatPanelFIller] NO CONTEXT");
    return;
  }
  LogDebug("[EmojiChatPanelFIller] GOT CONTEXT");
  FillDeck(elementFillers, *friendContext, EmojiScaleMode::HalfSize);
}

void EmojiChatPanelFiller::PreviewCell(EmojiChatPanelElementFiller& cell, int emojiId) {
  const auto packs = ServiceLocator::ChatPackInitializer();
  if (!packs) return;
  const auto prefab = packs->GetPrefabFromID(emojiId);
  const auto sprite = packs->GetSpriteFromID(emojiId);
  if (prefab && !sprite.empty()) {
    cell.FillPreview(*prefab, sprite, emojiId, packs->GetChatElementFromID(emojiId), gameChatUI);
  }
}

bool EmojiChatPanelFiller::FillCell(EmojiChatPanelElementFiller& cell, int emojiId,
                                    const social::FriendChatEmojiiContext& context,
                                    EmojiScaleMode scale) {
  const auto packs = ServiceLocator::ChatPackInitializer();
  if (!packs) return false;
  const auto prefab = packs->GetPrefabFromID(emojiId);
  if (!prefab) return false;
  cell.Fill(*prefab, emojiId, scale, RecipientOf(context), false);
  return true;
}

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

void EmojiChatPanelFiller::FillDeck(const List<Handle<EmojiChatPanelElementFiller>>& cells,
                                    const social::FriendChatEmojiiContext& context,
                                    EmojiScaleMode scale) {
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
  if (enableRandomAnimation) randomAnimation_.Stop();
}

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
  const auto packs = ServiceLocator::ChatPackInitializer();
  const auto deck = ServiceLocator::EmojiDeck();
  const auto user = data::CurrentUser();
  if (!packs || !deck || !user) return {};
  auto all = packs->chatPackConfig->packsMegaPack;
  all.AddRange(packs->chatPackConfig->packs);
  all = all.OrderBy([](const Ref<ChatPack>& pack) { return pack->Id(); });
  List<Ref<EmojiChat>> owned;
  for (const auto& pack : all) {
    const auto emojis = pack.As<EmojiPack>();
    if (!emojis || user->GetCurrency("currency.emoji." + pack->displayName) <= 0) continue;
    for (const auto& emoji : emojis->contents) {
      if (!deck->IsInDeck(emoji->id) && emoji->sendEnabled) owned.Add(emoji);
    }
  }
  return owned;
}

void EmojiChatGridFiller::ShowSections(bool more) {
  staticSection.SetActive(!more);
  scrollSection.SetActive(more);
}

bool EmojiChatGridFiller::Shown(int emojiId) const {
  return activeEmojis_.Any([&](const auto& cell) {
    return cell && cell->CurrentEmoji() && cell->CurrentEmoji()->emojiID == emojiId;
  });
}

void EmojiChatGridFiller::Initialize() {
  LogDebug("[EmojiChatPanelFiller] Initialize game chat");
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

void EmojiChatGridFiller::FillPanel(const Ref<navigation::IPanelContext>& context,
                                    EmojiScaleMode scrollScale) {
  const auto friendContext = context.As<social::FriendChatEmojiiContext>();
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
                                            const social::FriendChatEmojiiContext& context,
                                            EmojiScaleMode scale) {
  FillDeck(elementScrollFillers, context, scale);
  const auto packs = ServiceLocator::ChatPackInitializer();
  for (const auto& emoji : emojis) {
    if (Shown(emoji->id) || !packs || !packs->GetPrefabFromID(emoji->id)) continue;
    const auto cell = emojiPlaceholder(scrollGridContainer);
    if (cell->sendMessage) cell->sendMessage->SetInteractable(true);
    FillCell(*cell, emoji->id, context, scale);
    activeEmojis_.Add(cell);
  }
}

}  // namespace tresk::chat
