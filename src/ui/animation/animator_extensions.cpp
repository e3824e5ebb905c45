/*
 * Each wait polls the animator through a condition. The forms that return a `Routine` are for
 * awaiting inside another one, while the promise forms start such a wait on a component or hand
 * the condition to a timer. The named-state forms all come down to one condition, in which a
 * normalized time of 1 is one full play.
 */
#include "ui/animation/animator_extensions.h"

#include "foundation/async/promise_timer.h"

namespace tresk::ui {

Routine AnimatorExtensions::WaitAnimation(Handle<Animator> animator) {
  return WaitUntil([animator] { return animator->IsFinished(); });
}

Promise<> AnimatorExtensions::WaitAnimation(Handle<Animator> animator, Component& mono) {
  return mono.StartRoutine(WaitAnimation(std::move(animator))).Finished();
}

Promise<> AnimatorExtensions::WaitAnimation(Handle<Animator> animator, IPromiseTimer& pt) {
  return pt.WaitUntil(*animator, [animator] { return animator->IsFinished(); });
}

Routine AnimatorExtensions::WaitAnimation(Handle<Animator> animator, std::string stateName,
                                          int layerIndex) {
  return WaitAnimatorState(std::move(animator), std::move(stateName), layerIndex, 1);
}

Promise<> AnimatorExtensions::WaitAnimation(Handle<Animator> animator, Component& mono,
                                            std::string stateName, int layerIndex) {
  return WaitAnimatorState(std::move(animator), mono, std::move(stateName), layerIndex, 1);
}

Routine AnimatorExtensions::WaitAnimatorState(Handle<Animator> animator, std::string stateName,
                                              int layerIndex, float normalizedTime) {
  // Captured by copy, since the condition is asked after this function has returned.
  return WaitUntil([=] {
    const AnimatorStateInfo state = animator->CurrentState(layerIndex);
    // A layer that is still blending does not count, however far along the state is. If the layer
    // moves to another state first, the wait goes on until it returns.
    return !animator->IsInTransition(layerIndex) && state.IsName(stateName) &&
           state.normalizedTime >= normalizedTime;
  });
}

Promise<> AnimatorExtensions::WaitAnimatorState(Handle<Animator> animator, Component& mono,
                                                std::string stateName, int layerIndex,
                                                float normalizedTime) {
  Routine wait =
      WaitAnimatorState(std::move(animator), std::move(stateName), layerIndex, normalizedTime);
  return mono.StartRoutine(std::move(wait)).Finished();
}

}  // namespace tresk::ui
