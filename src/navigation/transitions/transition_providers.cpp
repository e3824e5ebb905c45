#include "navigation/transitions/transition_providers.h"

#include "platform/engine/animation/animator.h"

namespace tresk::navigation {

Promise<> NoTransitionProvider::Show(bool visible) {
  content.SetActive(visible);
  co_await NextFrame();
}

Promise<> AnimatorTransitionProvider::Show(bool visible, NavigationArgs args) {
  if (!animator) animator = GetNode().Get<Animator>();
  if (!animator) throw InvalidOperationError(GetNode().Path() + " has no frame and no animator");
  if (animator->HasParameter("Animate")) {
    animator->SetBool("Animate", !args.skipTransitionAnimation);
  }
  if (animator->HasParameter("Visible")) animator->SetBool("Visible", visible);
  co_await AnimatorRests(animator);
}

Promise<> AnimatorRests(Handle<Animator> animator) {
  return PollUntil(kNoOwner, [animator] {
    // A paused animator plays no more until someone resumes it, which nobody waiting here will.
    return !animator || !animator->IsActiveAndEnabled() || animator->speed == 0 ||
           animator->IsFinished();
  });
}

}  // namespace tresk::navigation
