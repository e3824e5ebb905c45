#include "navigation/transitions/transition_providers.h"

#include <memory>

#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/engine/animation/animator.h"

namespace tresk::navigation {
namespace {

/// How often a wait that goes on tells where the animator stands, so that a navigation that it
/// holds names the state that holds it.
constexpr double kTellEvery = 10;

void TellWhereItStands(const Animator& animator, double held) {
  const AnimatorStateInfo state = animator.CurrentState();
  LogInfo("[Navigator] The animator of {0} has not come to rest in {1} s: state {2} at {3}{4}",
          animator.GetNode().Path(), held, state.name, state.normalizedTime,
          animator.IsInTransition() ? ", in transition" : "");
}

}  // namespace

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
  const double since = Clock::RealTime();
  const auto told = std::make_shared<double>(0);
  return PollUntil(kNoOwner, [animator, since, told] {
    // A paused animator plays no more until someone resumes it, which nobody waiting here will.
    if (!animator || !animator->IsActiveAndEnabled() || animator->speed == 0 ||
        animator->IsFinished()) {
      return true;
    }
    if (const double held = Clock::RealTime() - since; held >= *told + kTellEvery) {
      *told += kTellEvery;
      TellWhereItStands(*animator, *told);
    }
    return false;
  });
}

}  // namespace tresk::navigation
