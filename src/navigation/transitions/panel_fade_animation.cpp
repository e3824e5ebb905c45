/*
 * Plays a panel's entrance and exit as one tween sequence each, returning a promise that settles
 * when that sequence is gone. The entrance switches the content on before it starts, and the exit
 * switches it off on completion.
 */
#include "navigation/transitions/panel_fade_animation.h"

#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/tween/tweens.h"

namespace tresk::navigation {
namespace {

/// Also when it is killed, so that the navigation goes on.
Task<> Ended(const Tween& tween) {
  return PollUntil(kNoOwner, [tween] { return !tween; });
}

}  // namespace

Promise<> PanelFadeAnimation::InAnimation(float delay) {
  const Node group = canvasGroup->GetNode();
  const float y = group.LocalPosition().y;
  content.SetActive(true);
  // The start pose is set before the delay runs, so the content does not show at its old place
  // meanwhile.
  canvasGroup->alpha = 0;
  group.SetLocalPosition({startingPosition, y});
  // With the default times and no delay, the move ends at 0.2 s and the fade runs from 0.1 to 0.25
  // s.
  return Ended(tween::NewSequence()
                   .Insert(fadeStartDelay, tween::Fade(group, 1, inFadeTime))
                   .Insert(0, tween::MoveLocal(group, {0, y}, inMoveTime))
                   .PrependInterval(delay)
                   .OnComplete(this, [this] { animationEnterFinished.Raise(); }));
}

Promise<> PanelFadeAnimation::OutAnimation(float delay) {
  animationExitStart.Raise();
  for (const Node& node : toQuickScale) {
    if (!node.ActiveSelf()) continue;
    // A tween still running on the node could write its scale again after the zero.
    tween::Kill(node);
    node.SetLocalScale(0.f);
  }
  const Node group = canvasGroup->GetNode();
  return Ended(
      tween::NewSequence()
          .Insert(delay, tween::Fade(group, 0, outFadeTime))
          .Insert(0, tween::MoveLocal(group, {endPosition, group.LocalPosition().y}, outMoveTime))
          .PrependInterval(delay)
          .OnComplete(this, [this] { content.SetActive(false); }));
}

}  // namespace tresk::navigation
