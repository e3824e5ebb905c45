/*
 * Drives a conversation's emoji panel, which is its own collector: Refresh gathers the emojis into
 * the panel and lays them out, and a tapped view comes back through OnChatButtonClick to Send.
 */
#include "chat/emoji/emoji_panel.h"

#include "chat/emoji/emoji_grid.h"

#include "chat/packs/chat_pack_loading.h"
#include "chat/packs/chat_pack_manager.h"
#include "chat/table/game_chat_ui.h"
#include "foundation/services/service_locator.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/engine/animation/animator.h"

namespace tresk::chat {

namespace {

constexpr char kVisible[] = "Visible";

}  // namespace

void EmojiPanel::Awake() {
  // A manager assigned before Awake is kept.
  if (chatPackManager) return;
  if (const auto packs = ServiceLocator::ChatPackInitializer()) {
    chatPackManager = MakeRef<ChatPackManager>(packs->chatPackConfig);
  }
}

void EmojiPanel::TogglePanel() {
  if (animator) animator->SetBool(kVisible, !animator->GetBool(kVisible));
}

void EmojiPanel::Refresh() {
  // The layout reads the lists that the panel inherits from the collector, so they are gathered
  // first.
  Collect(chatPackManager.Get());
  LayEmojis({elementPrefab, contentHolder, recentHolder, recentTitle}, *this,
            {*this, [this](Ref<ChatElement> tapped) { OnChatButtonClick(tapped); }});
}

void EmojiPanel::OnChatButtonClick(Ref<ChatElement> element) {
  if (const auto emoji = element.As<EmojiChat>()) Send(emoji).Forget();
}

Promise<> EmojiPanel::Send(Ref<EmojiChat> emoji) {
  if (!sendContent) co_return;
  // The content is the id between percent signs. Hiding the panel, recording the emoji and raising
  // onRefresh all wait for the host's send to complete.
  co_await sendContent(Format("%%{0}%%", emoji->id));
  if (animator) animator->SetBool(kVisible, false);
  Visit(emoji);
  SaveRecents();
  if (onRefresh.HasSubscribers()) onRefresh.Raise();
}

}  // namespace tresk::chat
