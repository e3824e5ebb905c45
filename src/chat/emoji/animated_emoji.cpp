/*
 * Plays an emoji as a still picture or a sheet of frames, and recycles emojis through a pool.
 * BuildAnimatedEmoji makes the node with its image and button, Setup then loads the frames, and
 * Update steps through them. The hop is separate from the frames: it is the animator's "Pop"
 * trigger, fired by a tap or on enable when the matching flag is set.
 */
#include "chat/emoji/animated_emoji.h"

#include "chat/packs/chat_pack_loading.h"
#include "foundation/services/service_locator.h"
#include "platform/base/clock.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/controls/button.h"
#include "ui/kit/kit.h"

namespace tresk::chat {

Ref<Sprite> EmojiSprite(const std::string& name) { return kit::SpriteNamed(name); }

void AnimatedEmoji::Setup(const AnimatedEmojiTemplate& from, int emojiId) {
  animatedEmojiId = from.animatedEmojiId;
  emojiID = emojiId;
  frames_.Clear();
  const auto packs = ServiceLocator::ChatPackInitializer();
  // Without the packs the ids are already set and the frames cleared, but the image keeps its last
  // sprite.
  if (!packs) return;
  const auto sheet = packs->GetSpriteSheetFromID(emojiId);
  for (const auto& frame : sheet) frames_.Add(EmojiSprite(frame));
  animation_.Reset(frames_.Count(), packs->GetAnimationParams(emojiId).ValueOrDefault());
  const auto still = packs->GetSpriteFromID(emojiId);
  if (image) image->SetSprite(frames_.IsEmpty() ? EmojiSprite(still) : frames_[0]);
}

// The mode is an index into the table, so both must keep the same order: HalfSize is 1 and gives
// 0.5.
void AnimatedEmoji::SetScaleMode(EmojiScaleMode mode) {
  constexpr float kScales[] = {1.f, 0.5f, 1.f / 3};
  GetNode().SetLocalScale(kScales[static_cast<int>(mode)]);
}

void AnimatedEmoji::Play() {
  if (const auto animator = GetNode().Get<Animator>()) animator->SetTrigger("Pop");
}

void AnimatedEmoji::OnEnable() {
  if (animationOnEnable) Play();
}

// Fewer than two frames leave nothing to step through, and the sprite is set only when the frame
// number changes.
void AnimatedEmoji::Update() {
  if (frames_.Count() < 2 || !image) return;
  const int before = animation_.Frame();
  const int frame = animation_.Advance(Clock::DeltaTime());
  if (frame != before) image->SetSprite(frames_[frame]);
}

void ActivatePooledEmoji(List<Handle<AnimatedEmoji>>& pool, int limit, Node parent,
                         const AnimatedEmojiTemplate& animated, EmojiScaleMode mode) {
  // Destroyed emojis leave dead handles, which must go before the loop below dereferences the
  // rest.
  pool.RemoveAll([](const Handle<AnimatedEmoji>& each) { return !each; });
  for (const auto& pooled : pool) {
    if (pooled->animatedEmojiId == animated.animatedEmojiId) {
      pooled->GetNode().SetActive(true);
      return;
    }
  }
  // New emojis are added at the end, so the front is the oldest: with a limit of 3 and three in
  // the pool, the first is destroyed and the new one makes three again.
  if (pool.Count() >= limit) {
    pool[0]->GetNode().Destroy();
    pool.RemoveAt(0);
  }
  auto& made = BuildAnimatedEmoji(parent, animated.preferredHeight);
  made.GetNode().Place(anchor::kCenter, {0, 0},
                       {animated.preferredHeight, animated.preferredHeight});
  made.Setup(animated, animated.animatedEmojiId);
  if (mode != EmojiScaleMode::Normal) made.SetScaleMode(mode);
  pool.Add(made);
}

AnimatedEmoji& BuildAnimatedEmoji(Node parent, float size) {
  const Node node = kit::Area(parent, "Emoji", {size, size});
  auto& emoji = node.Add<AnimatedEmoji>();
  emoji.image = kit::Icon(node, "Picture", {.size = size}).Fill();
  emoji.button = kit::Tappable(node, Action<>(emoji, [&emoji] {
                                 if (emoji.animationOnClick) emoji.Play();
                               }));
  kit::Pop(node);
  return emoji;
}

}  // namespace tresk::chat
