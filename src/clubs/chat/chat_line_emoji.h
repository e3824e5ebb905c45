#pragma once

#include <string_view>

#include "chat/emoji/animated_emoji.h"
#include "chat/packs/chat_pack_config.h"
#include "foundation/async/promise.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Image;
class LayoutElement;
class Sprite;
}  // namespace tresk

namespace tresk::clubs {

/// The emoji of a chat line, for the club's chat and the siege's alike: the picture of a
/// "%%id%%" message at its height, and the animated forms that the line has shown, pooled. A line
/// that is filled again or cleared before the chat packs are loaded drops its earlier emoji.
class ChatLineEmoji : public Component {
 public:
  void Start() override;
  void Update() override;

  /// A text with "%%" at both ends: an emoji's token, whether or not a number stands between.
  static bool IsToken(std::string_view text);

  /// Shows emoji `id` at the standard height, then in its own form once the packs are loaded;
  /// when measuring, only takes the height of its animated form, if it has one.
  void Show(int id, bool measuring);
  void Hide();
  /// Back to the empty picture at the standard height, the pooled forms hidden.
  void Clear();
  /// Shows that animated form from the pool, or makes it there; past `poolLimit` the oldest goes.
  void Activate(const chat::AnimatedEmojiTemplate& animated);
  void ResetPool();

  Handle<Image> image;
  Handle<LayoutElement> layout;
  float standardHeight = 96;
  int poolLimit = 30;
  /// The animated forms shown so far, the oldest first.
  List<Handle<chat::AnimatedEmoji>> pool;
  chat::EmojiScaleMode scaleMode = chat::EmojiScaleMode::HalfSize;
  /// Whether an emoji drawn as a sheet of frames plays them; otherwise it shows its one sprite.
  bool playsSheets = false;

 private:
  Promise<> Load(int id);
  void SetHeight(float height);

  int request_ = 0;
  List<Ref<Sprite>> sheet_;
  chat::EmojiSheetAnimation animation_;
};

}  // namespace tresk::clubs
