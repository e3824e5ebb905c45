/*
 * The setters wrap their arguments in a call that `DoOrSchedule` either makes now or queues for
 * `OnEnable`.
 */
#include "ui/animation/animator_proxy.h"

namespace tresk::ui {

void AnimatorProxy::SetTrigger(AnimatorKey key) {
  // The key is captured by copy, as the call may be kept after this returns.
  DoOrSchedule([=](Animator& target) { target.SetTrigger(key); });
}

void AnimatorProxy::ResetTrigger(AnimatorKey key) {
  DoOrSchedule([=](Animator& target) { target.ResetTrigger(key); });
}

void AnimatorProxy::SetBool(AnimatorKey key, bool value) {
  DoOrSchedule([=](Animator& target) { target.SetBool(key, value); });
}

void AnimatorProxy::SetFloat(AnimatorKey key, float value) {
  DoOrSchedule([=](Animator& target) { target.SetFloat(key, value); });
}

void AnimatorProxy::SetInteger(AnimatorKey key, int value) {
  DoOrSchedule([=](Animator& target) { target.SetInteger(key, value); });
}

void AnimatorProxy::Play(std::string state) {
  DoOrSchedule([=](Animator& target) { target.Play(state); });
}

void AnimatorProxy::OnEnable() {
  // The queue is emptied before the calls are made, so each waiting call is made once.
  for (const Call& call : std::exchange(onEnable_, {})) call(*animator);
  animator->keepStateOnDisable = keepAnimatorStateOnDisable;
}

// A component that is enabled just before this one must not overtake the calls that are waiting.
void AnimatorProxy::DoOrSchedule(Call call) {
  // While this component is disabled on an active object, calls go straight through, even past
  // waiting ones.
  if (GetNode().ActiveInHierarchy() && (onEnable_.IsEmpty() || !Enabled())) return call(*animator);
  onEnable_.Add(std::move(call));
}

}  // namespace tresk::ui
