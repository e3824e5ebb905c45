#include "navigation/transitions/transition_providers.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/engine/animation/animator.h"

namespace tresk::navigation {
namespace {

/// A wait ends, whatever its animator does, once the frames have given it time to play its longest
/// clip this many times, and some seconds more: one that is not advanced, loops, or is sent back to
/// the start again and again would otherwise hold the navigator for good.
constexpr double kPlaysAllowed = 2;
constexpr double kSecondsAllowed = 3;
/// What one frame counts at most, as the frame loop gives the animators no more game time: a frame
/// that follows a stall, or a jump of the device's clock (which moves the steady clock too, as a
/// faked clock does), must not end at once a wait that its animator was given no time for.
constexpr double kLongestFrameCounted = 1.0 / 3;

void TellWhatHeldIt(const Animator& animator, double held) {
  const AnimatorStateInfo state = animator.CurrentState();
  LogWarning(
      "[Navigator] The animator of {0} has not come to rest in {1} s: state {2} at {3}{4}; its "
      "transition ends there",
      animator.GetNode().Path(), std::round(held * 10) / 10, state.name,
      std::round(state.normalizedTime * 100) / 100,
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
  struct Waited {
    double seconds = 0;
    double longestClip = 0;
  };
  const auto waited = std::make_shared<Waited>();
  return PollUntil(kNoOwner, [animator, waited] {
    // A paused animator plays no more until someone resumes it, which nobody waiting here will.
    if (!animator || !animator->IsActiveAndEnabled() || animator->speed == 0 ||
        animator->IsFinished()) {
      return true;
    }
    waited->seconds += std::min<double>(Clock::UnscaledDeltaTime(), kLongestFrameCounted);
    waited->longestClip = std::max<double>(waited->longestClip, animator->CurrentState().length);
    if (waited->seconds <= kPlaysAllowed * waited->longestClip + kSecondsAllowed) return false;
    TellWhatHeldIt(*animator, waited->seconds);
    return true;
  });
}

}  // namespace tresk::navigation
