/*
 * Gathers what a chat picker offers by visiting the owned packs and the recently sent elements.
 * The same Visit methods serve a fresh send and the replay of saved ids, so both obey the same
 * limits and order.
 */
#include "chat/table/chat_element_collector.h"

#include "chat/packs/chat_pack_manager.h"
#include "platform/base/static.h"

namespace tresk::chat {
namespace {

template <class T>
void Remember(List<Ref<T>>& recents, const Ref<T>& element, int capacity) {
  // Removing the element first keeps it unique and moves it to the end. With a capacity of 3,
  // sending 1 after 1, 2, 3 gives 2, 3, 1; sending 4 then gives 3, 1, 4.
  recents.RemoveAll([&](const Ref<T>& each) { return each->id == element->id; });
  recents.Add(element);
  if (recents.Count() > capacity) recents.RemoveAt(0);
}

}  // namespace

BetterPersistentJson<Optional<IntArray>>& ChatElementCollector::SavedRecents() {
  // The local struct gives the singleton a type of its own and supplies the key.
  struct Recents {
    BetterPersistentJson<Optional<IntArray>> property{kSavedRecentsKey};
  };
  return Singleton<Recents>().property;
}

void ChatElementCollector::Collect(const ChatPackManager* manager) {
  Texts.Clear();
  Emojis.Clear();
  RecentTexts.Clear();
  RecentEmojis.Clear();
  if (!manager) return;
  for (const auto& pack : manager->GetOwnedPacks()) pack->Accept(*this);
  if (!SavedRecents().HasValue()) return;
  const IntArray ids = SavedRecents().Value().ValueOrDefault();
  for (const auto& element : manager->SelectOwned(ids.values)) element->Accept(*this);
}

void ChatElementCollector::SaveRecents() const {
  IntArray ids;
  // Both kinds share one list of ids; on loading, each element's Accept sorts it back into its
  // own.
  for (const auto& text : RecentTexts) ids.values.Add(text->id);
  for (const auto& emoji : RecentEmojis) ids.values.Add(emoji->id);
  SavedRecents().SetValue(ids);
}

void ChatElementCollector::Visit(const Ref<TextChat>& element) {
  Remember(RecentTexts, element, maxRecentTexts);
}

void ChatElementCollector::Visit(const Ref<EmojiChat>& element) {
  Remember(RecentEmojis, element, maxRecentEmojis);
}

}  // namespace tresk::chat
