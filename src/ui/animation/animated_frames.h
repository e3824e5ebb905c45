#pragma once

#include "platform/base/clock.h"
#include "platform/engine/graphics/image.h"

namespace tresk::ui {

/// A flip-book: shows its sprites in turn, for ever, in the image of its own object.
class AnimatedFrames : public Component {
 public:
  List<Ref<Sprite>> frames;
  float frameDuration = 0.05f;
  /// The first frame shown is the one after it.
  int initalFrame = 0;

  void Awake() override { image_ = GetNode().Get<Image>(); }

  void OnEnable() override {
    currentFrame_ = initalFrame;
    nextFrameChange_ = 0;
  }

  void Update() override {
    if (frames.IsEmpty()) return;
    nextFrameChange_ -= Clock::DeltaTime();
    if (nextFrameChange_ > 0) return;
    nextFrameChange_ = frameDuration;
    currentFrame_ = (currentFrame_ + 1) % frames.Count();
    image_->SetSprite(frames[currentFrame_]);
  }

 private:
  Handle<Image> image_;
  int currentFrame_ = 0;
  float nextFrameChange_ = 0;
};

}  // namespace tresk::ui
