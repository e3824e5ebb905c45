#include "ui/background/rotating_diamond.h"

#include "platform/base/clock.h"
#include "platform/base/random.h"
#include "platform/engine/graphics/graphic.h"

namespace tresk::ui {

void RotatingDiamond::SetVisible(bool visible) {
  visible_ = visible;
  GetNode().SetActive(visible);
}

void RotatingDiamond::SetFlipped(bool flipped) {
  flipped_ = flipped;
  const Vector2 scale = ScaleWhen(flipped);
  if (config.scaleAnimation) GetNode().SetLocalScale(scale);
  if (flipped) SetAlpha(config.fadeAnimation ? config.fadeTo : RandomAlpha());
  GetNode().SetActive(!flipped);
}

void RotatingDiamond::Flip(float time) {
  if (!visible_ || runningFlip_.IsRunning()) return;
  GetNode().SetActive(true);
  runningFlip_ = StartRoutine(FlipRoutine(time));
}

void RotatingDiamond::SetAlpha(float alpha) { GetNode().Get<Graphic>()->color.a = alpha; }

float RotatingDiamond::RandomAlpha() const {
  return Random::Shared().NextFloat(config.minAlpha, config.maxAlpha);
}

Vector2 RotatingDiamond::ScaleWhen(bool flipped) {
  if (!lastScale_) lastScale_ = GetNode().LocalScale();
  return flipped ? config.scaleBy * GetNode().LocalScale() : *lastScale_;
}

Routine RotatingDiamond::FlipRoutine(float time) {
  flipped_ = !flipped_;
  const Vector2 fromScale = GetNode().LocalScale();
  const Vector2 toScale = ScaleWhen(flipped_);
  const float fromAlpha = GetNode().Get<Graphic>()->color.a;
  const float toAlpha = flipped_ ? config.fadeTo : RandomAlpha();
  for (float elapsed = 0; elapsed < time; elapsed += Clock::DeltaTime()) {
    if (config.scaleAnimation) GetNode().SetLocalScale(Lerp(fromScale, toScale, elapsed));
    if (config.fadeAnimation) SetAlpha(Lerp(fromAlpha, toAlpha, elapsed));
    co_await NextFrame();
  }
  SetFlipped(flipped_);
}

}  // namespace tresk::ui
