/*
 * Runs one coroutine for as long as the component is enabled, so disabling stops both the glints
 * and the separate tween that carries the node along. Turn and scale come from the same share of
 * progress: halfway through, the angle is 135 and the scale is `maxScale`.
 */
#include "ui/effects/shine_animation.h"

#include "platform/base/random.h"
#include "platform/engine/tween/tweens.h"
#include "ui/animation/progress.h"

namespace tresk::ui {

void ShineAnimation::OnDisable() {
  StopAllRoutines();
  move_.Kill(true);
}

Routine ShineAnimation::Shine() {
  const AnimationCurve swell{{0, 0}, {0.5f, 1}, {1, 0}};
  const auto show = [&](float share) {
    GetNode().SetLocalRotation(270 * share);
    GetNode().SetLocalScale(Lerp(minScale, maxScale, swell.Evaluate(share)));
  };
  while (true) {
    show(0);
    const float delay = Random::Shared().NextFloat(delayMin, delayMax);
    if (delay > 0) co_await Delay(delay);
    if (moveEnabled) {
      // A move longer than the glint and its pause together may still be running here.
      move_.Kill(true);
      move_ = tween::MoveLocal(GetNode(), endPos.LocalPosition(), moveDuration)
                  .OnComplete(this, &ShineAnimation::OnPathCompleted);
    }
    co_await Progress(duration, show);
  }
}

void ShineAnimation::OnPathCompleted() { GetNode().SetLocalPosition(startPos.LocalPosition()); }

}  // namespace tresk::ui
