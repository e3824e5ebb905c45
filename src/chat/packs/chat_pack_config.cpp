/*
 * Turns lists of packs into maps from id to element, and steps the frame counter of an emoji
 * sheet. FindById builds a missing index on demand; once an index exists, a change to its pack
 * list reaches lookups only through the matching forced reload. The animation reads no clock and
 * moves by the seconds its caller passes in.
 */
#include "chat/packs/chat_pack_config.h"

#include "platform/base/log.h"
#include "platform/base/text.h"

namespace tresk::chat {

Ref<ChatElement> ChatPackConfig::FindById(int id) {
  if (!chatByIdMegaPack_) {
    LogDebug("Reloading chatByIdMegaPack");
    chatByIdMegaPack_ = ReloadCache(packsMegaPack);
  }
  if (const auto found = chatByIdMegaPack_->find(id); found != chatByIdMegaPack_->end()) {
    return found->second;
  }
  if (!chatById_) {
    LogDebug("Reloading chats");
    chatById_ = ReloadCache(packs);
  }
  const auto found = chatById_->find(id);
  return found == chatById_->end() ? Ref<ChatElement>() : found->second;
}

void ChatPackConfig::ReloadCacheForced() { chatById_ = ReloadCache(packs); }

void ChatPackConfig::ReloadCacheForcedMegaPack() { chatByIdMegaPack_ = ReloadCache(packsMegaPack); }

ChatIndex ChatPackConfig::ReloadCache(const List<Ref<ChatPack>>& packs) {
  std::map<int, List<Ref<ChatElement>>> groups;
  List<int> order;
  for (const auto& pack : packs) {
    if (!pack) continue;
    for (const auto& element : pack->Contents()) {
      auto& group = groups[element->id];
      // The group is empty just the first time an id turns up, so order lists it once.
      if (group.IsEmpty()) order.Add(element->id);
      group.Add(element);
    }
  }
  ChatIndex index;
  for (const int id : order) {
    const auto& group = groups.at(id);
    if (group.IsEmpty()) throw InvalidOperationError("Empty lookup entry");
    if (group.Count() > 1) {
      LogError("Multiple chat elements with id {0}\n\t{1}", id,
               Join("\n\t", group.Select([](const auto& e) { return e->ToString(); })));
    }
    index[id] = group[0];
  }
  return index;
}

void EmojiSheetAnimation::Reset(int frames, const AnimatedEmojiParams& params) {
  *this = {};
  frames_ = frames;
  params_ = params;
}

int EmojiSheetAnimation::Advance(float seconds) {
  if (frames_ <= 0) return 0;
  timer_ += seconds;
  if (paused_) {
    if (timer_ > params_.animationPauseTime) {
      timer_ -= params_.animationPauseTime;
      paused_ = false;
    }
    return index_;
  }
  // One call moves one frame at most: with a frame time of 0.1, a step of 0.35 shows the next
  // frame and leaves 0.25 in the timer for later calls.
  if (timer_ > params_.animationFrameTime) {
    if (++index_ >= frames_) {
      index_ = 0;
      if (++loop_ >= params_.numberOfLoops) {
        paused_ = true;
        loop_ -= params_.numberOfLoops;
      }
    }
    timer_ -= params_.animationFrameTime;
  }
  return index_;
}

}  // namespace tresk::chat
