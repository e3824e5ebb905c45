/*
 * Drives a step's view by switching node lists, firing animator triggers and waiting for the
 * animation callbacks, and moves a step of several pages along. Open and Close each set one
 * waiting flag and clear the other, which decides whether a callback still counts.
 */
#include "ftue/tours/feature_ftue_elements.h"

#include "platform/engine/animation/animator.h"

namespace tresk::ftue {
namespace {

void SetAll(const List<Node>& nodes, bool active) {
  for (const Node& node : nodes) {
    if (node) node.SetActive(active);
  }
}

}  // namespace

void FeatureFtueElementView::Open() {
  SetAll(toActivateOnEnter, true);
  SetAll(toDeactivateOnEnter, false);
  waitingForEnterAnimation = true;
  waitingForEndAnimation = false;
  if (animator) animator->SetTrigger("open");
}

void FeatureFtueElementView::Close() {
  waitingForEnterAnimation = false;
  waitingForEndAnimation = true;
  if (animator) animator->SetTrigger("close");
  // The order matters for a node in both lists: it ends active here, but inactive in Open.
  SetAll(toDeactivateOnExit, false);
  SetAll(toActivateOnExit, true);
}

void FeatureFtueElementView::OnEndEnterAnimationCallback() {
  if (!std::exchange(waitingForEnterAnimation, false)) return;
  OnEndEnterAnimation.RaiseGuarded();
}

void FeatureFtueElementView::OnEndEndAnimationCallback() {
  if (!std::exchange(waitingForEndAnimation, false)) return;
  OnEndExitAnimation.RaiseGuarded();
}

void FeatureFtuePages::Advance(FeatureFtueElementView& view) {
  if (steps.HasIndex(currentStep) && steps[currentStep].OnClosed) steps[currentStep].OnClosed();
  if (view.animator) view.animator->SetTrigger(advanceKey);
  // With three pages the index goes 0, 1, 2 and then stays, while the close action and the trigger
  // above still run.
  if (currentStep + 1 >= steps.Count()) return;
  ++currentStep;
  if (steps[currentStep].OnOpenup) steps[currentStep].OnOpenup();
}

}  // namespace tresk::ftue
