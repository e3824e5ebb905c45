#pragma once

#include <map>

#include "chat/packs/chat_elements.h"

namespace tresk::chat {

class IChatPackLookup {
 public:
  virtual ~IChatPackLookup() = default;
  /// Empty when no pack has the id.
  virtual Ref<ChatElement> FindById(int id) = 0;
};

using ChatIndex = std::map<int, Ref<ChatElement>>;

/// Finds an element by id over the loaded packs: those of the emoji bundle first, then the
/// phrase packs. Each index is built when first asked, and again when forced.
class ChatPackConfig : public RefCounted, public IChatPackLookup {
 public:
  Ref<ChatElement> FindById(int id) override;
  void ReloadCacheForced();
  void ReloadCacheForcedMegaPack();
  /// Logs every id that more than one element claims; the first in pack order wins.
  static ChatIndex ReloadCache(const List<Ref<ChatPack>>& packs);

  List<Ref<ChatPack>> packs;
  List<Ref<ChatPack>> packsMegaPack;

 private:
  Optional<ChatIndex> chatById_;
  Optional<ChatIndex> chatByIdMegaPack_;
};

/// The rule by which every view of an emoji plays its sheet: the frames `numberOfLoops` times,
/// then a rest on the first, and again forever.
class EmojiSheetAnimation {
 public:
  void Reset(int frames, const AnimatedEmojiParams& params);
  /// Gives the frame to show after `seconds` more.
  int Advance(float seconds);
  int Frame() const { return index_; }

 private:
  int frames_ = 0;
  AnimatedEmojiParams params_;
  int index_ = 0;
  int loop_ = 0;
  float timer_ = 0;
  bool paused_ = false;
};

}  // namespace tresk::chat
