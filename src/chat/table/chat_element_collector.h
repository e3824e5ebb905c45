#pragma once

#include "chat/packs/chat_pack_config.h"
#include "foundation/preferences/persistent_json.h"

namespace tresk::chat {

class ChatPackManager;

/// The ids of the recent elements, in the preferences.
struct IntArray {
  void Fields(Archive& field) { field("values", values); }

  List<int> values;
};

/// The key under which every chat picker keeps the recent elements.
inline constexpr char kSavedRecentsKey[] = "Tresk.ChatPacks.GameChatUI/SavedRecents";

/// What a chat picker lists: the packs the player owns, and the elements they sent last, which
/// every picker shares through the preferences.
class ChatElementCollector : public IChatPackVisitor, public IChatElementVisitor {
 public:
  static BetterPersistentJson<Optional<IntArray>>& SavedRecents();

  /// Lists the owned packs again, and the saved recent elements that the player still owns.
  void Collect(const ChatPackManager* manager);
  /// Keeps the recent texts and emojis, in that order, for the next match and the next start.
  void SaveRecents() const;

  void Visit(const Ref<TextPack>& pack) override { Texts.Add(pack); }
  void Visit(const Ref<EmojiPack>& pack) override { Emojis.Add(pack); }
  /// Puts the element last among the recent ones, once, keeping at most the maximum of its kind.
  void Visit(const Ref<TextChat>& element) override;
  void Visit(const Ref<EmojiChat>& element) override;

  int maxRecentTexts = 3;
  int maxRecentEmojis = 6;
  List<Ref<TextPack>> Texts;
  List<Ref<EmojiPack>> Emojis;
  List<Ref<TextChat>> RecentTexts;
  List<Ref<EmojiChat>> RecentEmojis;
};

}  // namespace tresk::chat
