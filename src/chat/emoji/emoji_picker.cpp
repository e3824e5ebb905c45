#include "chat/emoji/emoji_picker.h"

#include <algorithm>

#include "chat/emoji/emoji_deck.h"
#include "chat/packs/chat_pack_loading.h"
#include "chat/table/game_chat_ui.h"
#include "cloud/i_user_manager.h"
#include "clubs/chat/team_chat_emoji.h"
#include "clubs/screens/club_screens.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/engine/controls/button.h"
#include "social/conversations/conversation_panel.h"
#include "social/conversations/friends_conversations_controller.h"

namespace tresk::chat {

void EmojiChatPanelElementFiller::FillPreview(const AnimatedEmojiTemplate& emoji,
                                              const std::string& preview, int emojiId,
                                              Ref<ChatElement> chatElement,
                                              Handle<GameChatUI> gameChatUI) {
  currentEmoji_ = emojiContainer;
  if (currentEmoji_) {
    currentEmoji_->Setup(emoji, emojiId);
    currentEmoji_->GetNode().SetName(Format("Shows_{0}", emojiId));
  }
  currentChatElement_ = std::move(chatElement);
  gameChatUI_ = gameChatUI;
  if (emojiPreview) {
    emojiPreview->SetSprite(EmojiSprite(preview));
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

void EmojiChatPanelElementFiller::FillDecorations(int emojiId) {
  const auto packs = ServiceLocator::ChatPackInitializer();
  const std::string rarity = packs ? packs->GetEmojiRarity(emojiId) : std::string();
  if (rarity.empty()) return;
  const bool normal = rarity == RARITY_NORMAL, legendary = rarity == RARITY_LEGENDARY;
  for (const auto& node : enableIfNormal) node.SetActive(normal);
  for (const auto& node : enableIfLegendary) node.SetActive(legendary);
}

void EmojiChatPanelElementFiller::SendEmojiMessage() {
  const auto conversations = ServiceLocator::FriendsConversationsController();
  if (!conversations || !currentChatElement_ || currentRecipientId.empty()) return;
  social::SendWithToast(
      conversations->SendMessage(currentRecipientId, Format("%%{0}%%", currentChatElement_->id)))
      .Forget();
  ServiceLocator::Navigator()->Back().Forget();
}

void EmojiChatPanelElementFiller::SendTeamEmojiMessage() {
  if (!currentChatElement_) return;
  clubs::SendTeamChatOrTell(Format("%%{0}%%", currentChatElement_->id)).Forget();
  clubs::Quietly(ServiceLocator::Navigator()->Back());
}

void EmojiChatPanelElementFiller::SendGameEmojiMessage() {
  if (gameChatUI_ && currentChatElement_) gameChatUI_->OnChatButtonClick(currentChatElement_);
}

List<Ref<EmojiChat>> EmojiChatGridFiller::GetOwnedEmojiNotInDeck() const {
  const auto packs = ServiceLocator::ChatPackInitializer();
  const auto deck = ServiceLocator::EmojiDeck();
  const auto users = ServiceLocator::UserManager();
  const auto user = users ? users->CurrentUser() : nullptr;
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

void EmojiChatGridFiller::Initialize() {
  LogDebug("[EmojiChatPanelFiller] Initialize game chat");
  if (!staticSection || !scrollSection) return InitializeDeck(elementFillers);
  const auto more = GetOwnedEmojiNotInDeck();
  if (more.IsEmpty()) {
    InitializeDeck(elementFillers);
  } else {
    InitializeScrollSection(more);
  }
  staticSection.SetActive(more.IsEmpty());
  scrollSection.SetActive(!more.IsEmpty());
}

void EmojiChatGridFiller::FillCell(EmojiChatPanelElementFiller& cell, int emojiId) {
  const auto packs = ServiceLocator::ChatPackInitializer();
  const auto prefab = packs->GetPrefabFromID(emojiId);
  const auto sprite = packs->GetSpriteFromID(emojiId);
  if (prefab && !sprite.empty()) {
    cell.FillPreview(*prefab, sprite, emojiId, packs->GetChatElementFromID(emojiId), gameChatUI);
  }
}

void EmojiChatGridFiller::InitializeDeck(const List<Handle<EmojiChatPanelElementFiller>>& cells) {
  const auto deck = ServiceLocator::EmojiDeck();
  for (int slot = 0; slot < cells.Count(); ++slot) {
    const int64_t id = deck ? deck->GetEmoji(slot) : 0;
    if (id < 1) {
      cells[slot]->ClearPreview();
    } else {
      FillCell(*cells[slot], static_cast<int>(id));
    }
  }
}

void EmojiChatGridFiller::InitializeScrollSection(const List<Ref<EmojiChat>>& emojis) {
  InitializeDeck(elementScrollFillers);
  for (const auto& emoji : emojis) {
    const bool shown = activeEmojis_.Any([&](const auto& cell) {
      return cell->CurrentEmoji() && cell->CurrentEmoji()->emojiID == emoji->id;
    });
    if (shown) continue;
    const auto cell = emojiPlaceholder(scrollGridContainer);
    FillCell(*cell, emoji->id);
    activeEmojis_.Add(cell);
  }
}

void EmojiChatGridFiller::OnFocus(bool /*entering*/) {
  // Only the tab that shows plays; the emoji tab may be hidden behind the phrases.
  if (enableRandomAnimation && IsActiveAndEnabled()) {
    randomAnimation_ = StartRoutine(TriggerRandomAnimation());
  }
}

void EmojiChatGridFiller::OnUnfocus(bool /*exiting*/) {
  if (enableRandomAnimation) randomAnimation_.Stop();
}

Routine EmojiChatGridFiller::TriggerRandomAnimation() {
  co_await Delay(randomAnimationDelay);
  while (true) {
    if (!elementFillers.IsEmpty()) {
      const auto& cell = elementFillers[Random::Shared().Next(elementFillers.Count())];
      if (cell && cell->CurrentEmoji()) cell->CurrentEmoji()->Play();
    }
    co_await Delay(randomAnimationTime);
  }
}

}  // namespace tresk::chat
