/*
 * Drives two kinds of tutorial. The first walks one screen's elements: StartTutorial filters them
 * and calls ShowNextElement, which each dismissal calls again until the list runs out and
 * StopTutorial closes the run. The second mirrors a controller held elsewhere, answering its
 * start, step, exit and stop events with animator triggers, actions and at most one kept instance
 * per step name. Both wait for their animator to finish before switching it off.
 */
#include "ftue/interactive/interactive_tutorial.h"

#include "cloud/i_user_manager.h"
#include "foundation/services/service_locator.h"
#include "navigation/tutorials/multi_scene_tutorial.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/scene/container.h"

namespace tresk::ftue {

// A screen's tutorial.

void InteractiveTutorialController::Inject(Container& container) {
  // The container's user manager comes first; the service locator's is the fallback.
  userManager = container.TryResolve<cloud::IUserManager>();
  if (!userManager) userManager = ServiceLocator::UserManager();
}

void InteractiveTutorialController::OnEnable() {
  if (tutorialAnimator) StartRoutine(RestWhenIdle());
}

// Lets the idle state play through once, a normalized time of 1 being one full pass, then switches
// the animator off. The handle is tested again after each frame, as the animator may go while the
// routine waits.
Routine InteractiveTutorialController::RestWhenIdle() {
  tutorialAnimator->SetEnabled(true);
  while (tutorialAnimator && !(tutorialAnimator->CurrentState().IsName("Idle") &&
                               tutorialAnimator->CurrentState().normalizedTime >= 1)) {
    co_await NextFrame();
  }
  // A run may have begun during the wait, and it still needs the animator.
  if (tutorialAnimator && !running) tutorialAnimator->SetEnabled(false);
}

void InteractiveTutorialController::StartTutorial() {
  StartTutorial(tutorialInteractivityGetter &&
                tutorialInteractivityGetter->IsTutorialInteractive());
}

void InteractiveTutorialController::StartTutorial(bool interactive) {
  if (running) return;
  // From a plain, an interactive and another plain element, a non-interactive run keeps the first
  // and third. Empty handles are dropped here, so ShowNextElement can use each entry without a
  // test.
  currentTutorialElements = tutorialElements.Where([interactive](const auto& element) {
    return element && (interactive || !element->interactive);
  });
  // One before the first element, since ShowNextElement increments before it reads. It also
  // returns at once unless running is already true.
  currentIndex = -1;
  running = true;
  OnStartTutorial.RaiseGuarded();
  if (tutorialAnimator) tutorialAnimator->SetEnabled(true);
  ShowNextElement();
}

// Gives an empty handle before the first element and past the last, so callers can ask at either
// end of a run.
Handle<InteractiveTutorialElement> InteractiveTutorialController::Current() const {
  return currentTutorialElements.HasIndex(currentIndex) ? currentTutorialElements[currentIndex]
                                                        : Handle<InteractiveTutorialElement>();
}

void InteractiveTutorialController::ShowNextElement() {
  if (!running) return;
  if (const auto current = Current()) current->OnDismiss.Unsubscribe(this);
  // With two elements the index goes 0, 1, then 2, which ends the run. An empty list ends it on
  // the first call, and the reward is still redeemed.
  if (++currentIndex >= currentTutorialElements.Count()) return StopTutorial();
  const auto next = Current();
  next->OnDismiss.Subscribe(this, &InteractiveTutorialController::ShowNextElement);
  if (tutorialAnimator) tutorialAnimator->SetTrigger(next->animatorTrigger);
}

// Ends a run whether its elements ran out or it was stopped early; both redeem the reward. The
// guard on running keeps a second call from redeeming it again.
void InteractiveTutorialController::StopTutorial() {
  if (!running) return;
  if (!tutorialSeenReward.empty() && userManager) {
    userManager->RedeemRewardKorvex(tutorialSeenReward).Forget();
  }
  if (const auto current = Current()) current->OnDismiss.Unsubscribe(this);
  if (tutorialAnimator) tutorialAnimator->SetTrigger(idleAnimatorTrigger);
  // Cleared before the event, so a listener may start a new run from it. DisableWhenFinished then
  // finds running true and leaves the animator on.
  running = false;
  OnStopTutorial.RaiseGuarded();
  if (tutorialAnimator) StartRoutine(DisableWhenFinished());
}

Routine InteractiveTutorialController::DisableWhenFinished() {
  // Gives the trigger just set a frame to take effect before the animator is asked whether it has
  // finished.
  co_await NextFrame();
  while (tutorialAnimator && !tutorialAnimator->IsFinished()) co_await NextFrame();
  if (tutorialAnimator && !running) tutorialAnimator->SetEnabled(false);
}

// A tutorial across screens.

void InteractiveTutorialAnimator::OnEnable() {
  if (!controller) return;
  controller->OnTutorialStarted.Subscribe(this, &InteractiveTutorialAnimator::TutorialStarted);
  controller->OnTutorialStopped.Subscribe(this, &InteractiveTutorialAnimator::TutorialStopped);
  controller->OnNextStep.Subscribe(this, &InteractiveTutorialAnimator::NextStep);
  controller->OnExitStep.Subscribe(this, &InteractiveTutorialAnimator::ExitStep);
  // A screen enabled in the middle of a tutorial shows the current step only; earlier ones are not
  // replayed. With nothing running, it clears whatever is left over.
  if (controller->IsRunning) {
    TutorialStarted();
    NextStep(controller->CurrentStep());
  } else {
    TutorialStopped();
  }
}

void InteractiveTutorialAnimator::OnDisable() {
  if (controller) {
    controller->OnTutorialStarted.Unsubscribe(this);
    controller->OnTutorialStopped.Unsubscribe(this);
    controller->OnNextStep.Unsubscribe(this);
    controller->OnExitStep.Unsubscribe(this);
  }
  // Done even without a controller, so that no instance outlives the screen's being enabled.
  TutorialStopped();
}

void InteractiveTutorialAnimator::TutorialStarted() {
  if (animator) animator->SetEnabled(true);
}

// The first entry wins when a step is listed twice. The pointer leads into the actions list and
// holds only while that list is unchanged.
const InteractiveTutorialAnimator::TutorialStepAction* InteractiveTutorialAnimator::ActionOf(
    const std::string& step) const {
  for (const auto& action : actions) {
    if (action.step == step) return &action;
  }
  return nullptr;
}

void InteractiveTutorialAnimator::NextStep(const std::string& step) {
  // The trigger is set even for a step that has no entry in actions.
  if (animator) animator->SetTrigger(step);
  const auto* action = ActionOf(step);
  if (!action) return;
  const auto found = _prefabInstances.find(step);
  // A step's first visit makes its instance. A return shows the kept one again, as after Disable;
  // after Destroy the entry is gone, so a new one is made.
  if (action->instantiatePrefab && found == _prefabInstances.end()) {
    _prefabInstances[step] = Instantiate(action->instantiatePrefab, action->prefabParent, step);
  } else if (found != _prefabInstances.end() && found->second) {
    found->second.SetActive(true);
  }
  if (action->action) action->action();
}

void InteractiveTutorialAnimator::ExitStep(const std::string& step) {
  const auto* action = ActionOf(step);
  if (!action) return;
  if (action->instantiatePrefab && _prefabInstances.contains(step)) {
    switch (action->prefabOnExit) {
      case ExitStepPrefabPolicy::Destroy:
        DestroyPrefab(step);
        break;
      case ExitStepPrefabPolicy::Disable:
        DisablePrefab(step);
        break;
      // The instance stays on screen after its step, until TutorialStopped destroys it at the
      // latest.
      case ExitStepPrefabPolicy::DoNothing:
        break;
    }
  }
  if (action->exitAction) action->exitAction();
}

// Destroys every kept instance, whatever its exit policy.
void InteractiveTutorialAnimator::TutorialStopped() {
  for (auto& [step, instance] : _prefabInstances) {
    if (instance) instance.Destroy();
  }
  _prefabInstances.clear();
  ResetAnimator();
}

void InteractiveTutorialAnimator::ResetAnimator() {
  // An animator that is off or inactive is left alone, with no trigger set on it and no routine
  // started.
  if (!animator || !animator->GetNode().ActiveInHierarchy() || !animator->Enabled()) return;
  animator->SetTrigger("Reset");
  StartRoutine(DisableWhenFinished());
}

Routine InteractiveTutorialAnimator::DisableWhenFinished() {
  co_await NextFrame();
  while (animator && !animator->IsFinished()) co_await NextFrame();
  if (animator) animator->SetEnabled(false);
}

void InteractiveTutorialAnimator::OnUnfocus(bool exiting) {
  if (exiting) ResetAnimator();
}

void InteractiveTutorialAnimator::DestroyPrefab(const std::string& step) {
  const auto found = _prefabInstances.find(step);
  if (found == _prefabInstances.end()) return;
  if (found->second) found->second.Destroy();
  // Erased even when the node is already gone, so that NextStep can make a new instance for the
  // step.
  _prefabInstances.erase(found);
}

void InteractiveTutorialAnimator::EnablePrefab(const std::string& step) {
  if (const auto found = _prefabInstances.find(step);
      found != _prefabInstances.end() && found->second) {
    found->second.SetActive(true);
  }
}

void InteractiveTutorialAnimator::DisablePrefab(const std::string& step) {
  if (const auto found = _prefabInstances.find(step);
      found != _prefabInstances.end() && found->second) {
    found->second.SetActive(false);
  }
}

}  // namespace tresk::ftue
