/*
 * Sends emojis to the club chat as text and fills the picker they are chosen from. A fill rebuilds
 * the recent row and the pack grid from the collected lists. A tap starts the send, records the
 * pick and goes back, all without waiting for the send to end.
 */
#include "clubs/chat/team_chat_emoji.h"

#include "analytics/analytics_manager.h"
#include "chat/emoji/animated_emoji.h"
#include "chat/emoji/emoji_picker.h"
#include "chat/packs/chat_pack_loading.h"
#include "chat/packs/chat_pack_manager.h"
#include "chat/table/game_chat_ui.h"
#include "clubs/chat/team_chat_operations.h"
#include "clubs/screens/club_screens.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "ui/kit/kit.h"

namespace tresk::clubs {

Promise<bool> SendTeamChatOrTell(std::string text) {
  // Settled turns a failed send into a value, so the caller gets false instead of a failed
  // promise.
  const auto sent = co_await Settled(SendTeamChat(std::move(text)));
  if (sent) co_return true;
  LogWarning("[TeamChat] The message was not sent: {0}", sent.Error().Message());
  kit::ShowToast("MessageSendError");
  co_return false;
}

// A manager assigned before this point is kept for good; otherwise each fill makes its own.
void TeamChatEmojiiFiller::Awake() { ownManager_ = !chatPackManager; }

void TeamChatEmojiiFiller::Fill(Ref<navigation::IPanelContext>) {
  // The packs are loaded again after each open-app: the manager follows the latest.
  const auto packs = ServiceLocator::ChatPackInitializer();
  if (ownManager_ && packs) chatPackManager = MakeRef<chat::ChatPackManager>(packs->chatPackConfig);
  Collect(chatPackManager.Get());
  if (recentHolder) recentHolder.DestroyChildren();
  if (contentHolder) contentHolder.DestroyChildren();
  // Walked from the end, so the last entry of the list stands first in the row.
  for (const auto& emoji : RecentEmojis.Reversed()) Place(recentHolder, emoji);
  if (recentTitle) recentTitle.SetActive(!RecentEmojis.IsEmpty());
  if (recentHolder) recentHolder.SetActive(!RecentEmojis.IsEmpty());
  // An id found in two packs is placed once, at its first place: packs holding 3, 7 and 7, 9 give
  // 3, 7, 9. Recent emojis are not counted here, so they appear in the grid too.
  List<int> placed;
  for (const auto& pack : Emojis) {
    for (const auto& element : pack->Contents()) {
      const auto emoji = element.As<chat::EmojiChat>();
      if (!emoji) continue;
      if (placed.Contains(emoji->id)) {
        LogDebug("[CHAT] Duplicate id: {0} removed", emoji->id);
        continue;
      }
      placed.Add(emoji->id);
      Place(contentHolder, emoji);
    }
  }
}

void TeamChatEmojiiFiller::Place(Node holder, const Ref<chat::EmojiChat>& emoji) {
  if (!holder || !elementPrefab) return;
  const auto view =
      Instantiate<chat::EmojiChatView>(elementPrefab, holder, Format("Emoji_{0}", emoji->id));
  view->Configure(emoji,
                  {*this, [this](Ref<chat::ChatElement> tapped) { OnChatButtonClick(tapped); }});
}

void TeamChatEmojiiFiller::OnChatButtonClick(Ref<chat::ChatElement> element) {
  if (const auto emoji = element.As<chat::EmojiChat>()) {
    // The id is copied because the continuation may run after the picker has closed; for the same
    // reason it has no owner.
    const int id = emoji->id;
    // Id 12 is sent as "%%12%%", the form that TeamChatMessage::EmojiId reads back.
    SendTeamChatOrTell(Format("%%{0}%%", id))
        .Then(kNoOwner,
              [id](bool sent) {
                if (!sent) return;
                if (const auto analytics = ServiceLocator::Analytics()) {
                  analytics->SendEvent_ProvocationSendemoji(ToText(id));
                }
              })
        .Forget();
    // Recorded at once: the send's outcome does not change what was picked.
    Visit(emoji);
    SaveRecents();
  }
  Quietly(ServiceLocator::Navigator()->Back());
}

}  // namespace tresk::clubs
