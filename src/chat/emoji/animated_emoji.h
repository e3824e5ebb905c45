#pragma once

#include "chat/packs/chat_pack_config.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Button;
}

namespace tresk::chat {

enum class EmojiScaleMode { Normal, HalfSize, OneThirdSize };

/// An emoji as it moves: its picture or sheet of frames, and a hop when it is tapped or shown.
class AnimatedEmoji : public Component {
 public:
  /// Shows the emoji that the template's id names.
  void Setup(const AnimatedEmojiTemplate& from, int emojiId);
  void SetScaleMode(EmojiScaleMode mode);
  void Play();
  void Update() override;
  void OnEnable() override;

  int emojiID = 0;
  int animatedEmojiId = 0;
  bool animationOnClick = false;
  bool animationOnEnable = false;
  Handle<Image> image;
  Handle<tresk::Button> button;

 private:
  List<Ref<Sprite>> frames_;
  EmojiSheetAnimation animation_;
};

/// An emoji's picture by name: a sprite, or one character of the colour emoji font.
Ref<Sprite> EmojiSprite(const std::string& name);

/// Shows the template's emoji from `pool`, or makes it under `parent` and adds it; past `limit`
/// the oldest goes.
void ActivatePooledEmoji(List<Handle<AnimatedEmoji>>& pool, int limit, Node parent,
                         const AnimatedEmojiTemplate& animated,
                         EmojiScaleMode mode = EmojiScaleMode::Normal);

/// Builds an emoji of that size, which fills its own `image` and `button`.
AnimatedEmoji& BuildAnimatedEmoji(Node parent, float size);

}  // namespace tresk::chat
