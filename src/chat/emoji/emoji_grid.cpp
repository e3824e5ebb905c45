/*
 * Rebuilds an emoji panel from what a collector has gathered: both holders are emptied, then the
 * recent emojis and the owned packs are laid out through one helper that gives each view the same
 * tap action. A missing holder is skipped.
 */
#include "chat/emoji/emoji_grid.h"

#include "chat/packs/chat_pack_loading.h"
#include "chat/table/chat_element_collector.h"
#include "chat/table/game_chat_ui.h"
#include "platform/base/format.h"
#include "platform/base/log.h"

namespace tresk::chat {
namespace {

void Place(const EmojiGrid& grid, Node holder, const Ref<EmojiChat>& emoji,
           const Action<Ref<ChatElement>>& tapped) {
  if (!holder || !grid.elementPrefab) return;
  const auto view =
      Instantiate<EmojiChatView>(grid.elementPrefab, holder, Format("Emoji_{0}", emoji->id));
  view->Configure(emoji, tapped);
}

}  // namespace

void LayEmojis(const EmojiGrid& grid, const ChatElementCollector& collected,
               const Action<Ref<ChatElement>>& tapped) {
  if (grid.recentHolder) Node(grid.recentHolder).DestroyChildren();
  if (grid.contentHolder) Node(grid.contentHolder).DestroyChildren();
  // The list ends with the newest, so recents of 5 and then 9 are laid out as 9, 5.
  for (const auto& emoji : collected.RecentEmojis.Reversed()) {
    Place(grid, grid.recentHolder, emoji, tapped);
  }
  const bool anyRecent = !collected.RecentEmojis.IsEmpty();
  if (grid.recentTitle) Node(grid.recentTitle).SetActive(anyRecent);
  if (grid.recentHolder) Node(grid.recentHolder).SetActive(anyRecent);
  // Ids are tracked across packs, so an emoji in two packs gets its view from the first. Recents
  // are not counted here, and an emoji may therefore stand in both holders.
  List<int> placed;
  for (const auto& pack : collected.Emojis) {
    for (const auto& element : pack->Contents()) {
      const auto emoji = element.As<EmojiChat>();
      if (!emoji) continue;
      if (placed.Contains(emoji->id)) {
        LogDebug("[CHAT] Duplicate id: {0} removed", emoji->id);
        continue;
      }
      placed.Add(emoji->id);
      Place(grid, grid.contentHolder, emoji, tapped);
    }
  }
}

}  // namespace tresk::chat
