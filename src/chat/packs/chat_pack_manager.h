#pragma once

#include "chat/packs/chat_pack_config.h"

namespace tresk::chat {

/// Which packs and elements the player owns: the free ones, and those held in the inventory as
/// "emoji.<displayName>" for a pack, or "emoji.emoji_<id>" for a pack of one emoji.
class ChatPackManager : public RefCounted {
 public:
  explicit ChatPackManager(Ref<ChatPackConfig> config);

  /// The phrase packs of the lookup that are owned, in order.
  List<Ref<ChatPack>> GetOwnedPacks() const;
  bool IsOwned(const ChatPack& pack) const;
  bool IsOwned(const ChatElement& element) const;
  /// The known and owned elements among the ids, in their order.
  List<Ref<ChatElement>> SelectOwned(const List<int>& ids) const;

  bool ownEvetything = false;

 private:
  Ref<ChatPackConfig> config_;
};

}  // namespace tresk::chat
