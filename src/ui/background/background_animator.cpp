#include "ui/background/background_animator.h"

#include <cmath>

#include "platform/base/beat.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/engine/canvas/camera.h"
#include "platform/engine/graphics/graphic.h"
#include "platform/engine/render/renderer.h"
#include "ui/background/rotating_diamond.h"

namespace tresk::ui {
namespace {

constexpr float kDiamondDepth = -10;

}  // namespace

void BackgroundAnimator::Arrange() {
  const Vector2 tiling = GetNode().Get<Graphic>()->material->patternScale;
  if (!Approximately(tiling.x, tiling.y)) {
    LogError("Background Animator expects background tiling to be the same along both axes");
  }
  tiles_ = RoundToInt(tiling.x);
  if (lattice_.IsEmpty()) SpawnDiamonds();

  const Handle<Camera> camera = Camera::Main();
  const Rect view = camera ? camera->WorldRect() : View::WorldRect();
  visibleDiamonds_ = 0;
  int next = 0;
  for (int row = 1 - tiles_; row < tiles_; ++row) {
    // Long rows and short ones alternate, and the outer rows are long.
    for (int col = 1 - tiles_ + (row + tiles_ - 1) % 2; col < tiles_; col += 2) {
      RotatingDiamond& diamond = *lattice_[next++].diamond;
      diamond.GetNode().SetLocalPosition({GetLocalPosition(row, col), kDiamondDepth});
      diamond.SetVisible(view.Contains(diamond.GetNode().Position().XY()));
      if (!diamond.Visible()) continue;
      diamond.SetFlipped(BackdropRandom().NextFloat() >= visibleRatio);
      ++visibleDiamonds_;
    }
  }
}

Routine BackgroundAnimator::Animate() {
  // Under a screen that covers it, nothing of it shows: it only keeps its time. Its steps fall on
  // the beats of whatever else steps a few times a second, which then shares their frames.
  constexpr double kHiddenStepSeconds = 1;
  for (;;) {
    const double begin = Clock::Time();
    co_await DelayToBeat(Renderer::Hides(GetNode()) ? kHiddenStepSeconds : kStepSeconds);
    Step(static_cast<float>(Clock::Time() - begin));
  }
}

void BackgroundAnimator::Step(float seconds) {
  List<Tile*> due;
  int shown = 0;
  for (Tile& tile : lattice_) {
    tile.diamond->Advance(seconds);
    shown += tile.diamond->Visible() && !tile.diamond->Flipped();
    tile.timer -= seconds;
    if (tile.timer <= 0) due.Add(&tile);
  }
  due.Shuffle(BackdropRandom());
  for (Tile* tile : due) Decide(*tile, shown);
}

void BackgroundAnimator::SpawnDiamonds() {
  if (tiles_ < 1) return;
  const Vector2 cell = GetNode().Get<Graphic>()->Area().Size() / static_cast<float>(tiles_);
  for (int i = 0; i < tiles_ * tiles_ + (tiles_ - 1) * (tiles_ - 1); ++i) {
    const Template& build = diamondPrefabs[i % diamondPrefabs.Count()];
    const auto diamond = Instantiate<RotatingDiamond>(build, GetNode(), "Diamond");
    diamond->GetNode().SetLocalScale(cell / diamond->GetNode().Get<Graphic>()->Area().Size());
    lattice_.Add({diamond, BackdropRandom().NextFloat(0, DrawStayTime())});
  }
}

Vector2 BackgroundAnimator::GetLocalPosition(int row, int col) const {
  const Vector2 place{static_cast<float>(col + tiles_), static_cast<float>(row + tiles_)};
  return GetNode().Get<Graphic>()->Area().At(place / static_cast<float>(2 * tiles_));
}

float BackgroundAnimator::DrawStayTime() const {
  return avgStayTime + BackdropRandom().NextFloat(-randomDeviation, randomDeviation);
}

void BackgroundAnimator::Decide(Tile& tile, int& shown) {
  tile.timer = DrawStayTime();
  if (!tile.diamond->Visible()) return;
  const float ratio = static_cast<float>(shown) / static_cast<float>(visibleDiamonds_);
  const bool lit = !tile.diamond->Flipped();
  if (lit ? ratio >= visibleRatio : ratio <= visibleRatio) {
    tile.diamond->Flip(transitionTime);
    shown += lit ? -1 : 1;
  } else {
    tile.timer /= 2;
  }
}

void BackgroundAnimatorWithPulse::Step(float seconds) {
  BackgroundAnimator::Step(seconds);
  if (!pulseEnabled) return cookie.SetLocalScale(defaultValue);
  timer_ = std::clamp(timer_ + direction_ * seconds, 0.f, singleVariationDuration);
  // The light covers the whole screen, yet changes no pixel by a level a second: it is shown again
  // only when it has grown or shrunk by a step, under two levels of any pixel, as each step has
  // the whole screen drawn again. Shown more often, it costs a still screen more than the diamonds.
  constexpr float kSteps = 2;
  const float share = InverseLerp(0, singleVariationDuration, timer_);
  cookie.SetLocalScale(Lerp(radiusMin, radiusMax, std::round(share * kSteps) / kSteps));
  if (timer_ == 0 || timer_ == singleVariationDuration) direction_ = timer_ == 0 ? 1 : -1;
}

}  // namespace tresk::ui
