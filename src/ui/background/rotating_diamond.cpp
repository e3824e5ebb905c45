/*
 * A flip is stored as a start and an end, and `Advance` blends between them until its time is up.
 * `SetFlipped` then settles the final state; called earlier, it cancels the flip. Random opacities
 * come from the one shared generator.
 */
#include "ui/background/rotating_diamond.h"

#include "platform/base/clock.h"
#include "platform/base/static.h"
#include "platform/engine/graphics/graphic.h"

namespace tresk::ui {
namespace {

// Seeded by the date, which a stepped run fixes too.
const Static<Random> backdropRandom([] { return Random(Clock::UtcTicks()); });

}  // namespace

Random& BackdropRandom() { return *backdropRandom; }

void RotatingDiamond::SetVisible(bool visible) {
  visible_ = visible;
  // Shows even a flipped diamond, so the backdrop calls `SetFlipped` after this.
  GetNode().SetActive(visible);
}

void RotatingDiamond::SetFlipped(bool flipped) {
  turn_.Reset();
  flipped_ = flipped;
  const Vector2 scale = ScaleWhen(flipped);
  if (config.scaleAnimation) GetNode().SetLocalScale(scale);
  if (flipped) SetAlpha(config.fadeAnimation ? config.fadeTo : RandomAlpha());
  GetNode().SetActive(!flipped);
}

void RotatingDiamond::Flip(float time) {
  if (!visible_ || turn_) return;
  // A flipped object is inactive, and has to be active to be seen turning back.
  GetNode().SetActive(true);
  // Changed at the start, so `Flipped()` already tells the state being turned to.
  flipped_ = !flipped_;
  turn_ = Turn{.time = time,
               .fromScale = GetNode().LocalScale(),
               .toScale = ScaleWhen(flipped_),
               .fromAlpha = GetNode().Get<Graphic>()->color.a,
               .toAlpha = flipped_ ? config.fadeTo : RandomAlpha()};
}

void RotatingDiamond::Advance(float seconds) {
  if (!turn_) return;
  Turn& turn = *turn_;
  turn.elapsed += seconds;
  // With a `time` of 1 and steps of 0.25, the shares are 0.25, 0.5 and 0.75, and the fourth step
  // settles it.
  if (turn.elapsed >= turn.time) return SetFlipped(flipped_);
  if (config.scaleAnimation)
    GetNode().SetLocalScale(Lerp(turn.fromScale, turn.toScale, turn.elapsed));
  if (config.fadeAnimation) SetAlpha(Lerp(turn.fromAlpha, turn.toAlpha, turn.elapsed));
}

void RotatingDiamond::SetAlpha(float alpha) { GetNode().Get<Graphic>()->color.a = alpha; }

float RotatingDiamond::RandomAlpha() const {
  return BackdropRandom().NextFloat(config.minAlpha, config.maxAlpha);
}

Vector2 RotatingDiamond::ScaleWhen(bool flipped) {
  // The first scale seen is kept as the lit one.
  if (!lastScale_) lastScale_ = GetNode().LocalScale();
  return flipped ? config.scaleBy * GetNode().LocalScale() : *lastScale_;
}

}  // namespace tresk::ui
