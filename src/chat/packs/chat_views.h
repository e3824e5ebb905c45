#pragma once

#include "chat/packs/chat_pack_config.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"

namespace tresk::chat {

/// Shows an emoji by id, as soon as the packs are there; a sheet plays when `animated`.
class EmojiFromId : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  Handle<Image> GetImage() const;

  int id = 0;
  bool animated = false;
  AnimatedEmojiParams params;
  Handle<Image> image;

 private:
  void Fill();

  int currentId_ = -1;
  List<Ref<Sprite>> sheet_;
  EmojiSheetAnimation animation_;
};

/// Shows a phrase by id in the reader's language, once the packs are there.
class PhraseFromId : public Component {
 public:
  void Start() override;
  void OnDestroy() override;

  int id = 0;
  Handle<Text> label;
};

}  // namespace tresk::chat
