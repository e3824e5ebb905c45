/*
 * Sets the animator's `Visible` flag and waits for it to rest before the base class changes
 * `visible` and raises its events, so listeners hear of finished animations.
 */
#include "navigation/legacy/animated_nav_panel.h"

#include "navigation/transitions/transition_providers.h"
#include "platform/engine/animation/animator.h"

namespace tresk::navigation {

Promise<> AnimatedNavPanel::OnEnter() {
  animator->SetBool("Visible", true);
  co_await AnimatorRests(animator);
  co_await NavPanel::OnEnter();
}

Promise<> AnimatedNavPanel::OnExit() {
  animator->SetBool("Visible", false);
  co_await AnimatorRests(animator);
  co_await NavPanel::OnExit();
}

void AnimatedNavPanel::Awake() { animator = GetNode().Get<Animator>(); }

}  // namespace tresk::navigation
