/*
 * Walks through a list of steps by index and tells listeners of each change through events.
 * Starting goes by way of NextStep, which also stops the tutorial once the last step is left.
 * Stopping marks it as seen, in memory and by redeeming the reward if one is named.
 */
#include "navigation/tutorials/multi_scene_tutorial.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "foundation/values/condition.h"
#include "navigation/suppliers.h"

namespace tresk::navigation {

using Tutorial = MultiSceneInteractiveTutorialController;

std::string Tutorial::CurrentStep() const {
  return IsRunning ? steps.At(currentStep_).ValueOrDefault() : std::string();
}

bool Tutorial::IsCompleted() const {
  const auto user = Supplied<INavigationUser>();
  return !tutorialSeenReward.empty() && user && user->RewardCount(tutorialSeenReward) >= repeat;
}

bool Tutorial::CanShow() const {
  // seen_ covers tutorials without a reward, which IsCompleted never reports as completed.
  if (seen_ || CurrentUserId().empty() || IsCompleted()) return false;
  return !showTutorialCondition || showTutorialCondition->Evaluate();
}

void Tutorial::StartTutorial() {
  if (IsRunning || !CanShow()) return;
  currentStep_ = kNoStep;
  IsRunning = true;
  OnTutorialStarted.Raise();
  NextStep();
}

void Tutorial::NextStep() {
  if (!IsRunning) return;
  if (currentStep_ != kNoStep) OnExitStep.Raise(CurrentStep());
  // The index goes from -1 to 0 on the first call. An empty list therefore stops at once, and
  // still counts as seen.
  if (++currentStep_ >= steps.Count()) return StopTutorial();
  OnNextStep.Raise(CurrentStep());
}

void Tutorial::NextStepIfCurrent(std::string_view currentStep) {
  // A repeated call from a screen whose step has passed does nothing.
  if (IsRunning && CurrentStep() == currentStep) NextStep();
}

void Tutorial::StopTutorial() {
  if (!IsRunning) return;
  // The state is cleared before the event, so its listeners find the tutorial no longer running.
  currentStep_ = kNoStep;
  IsRunning = false;
  SetTutorialSeen();
  OnTutorialStopped.Raise();
}

void Tutorial::SetTutorialSeen() {
  if (std::exchange(seen_, true) || tutorialSeenReward.empty() || IsCompleted()) return;
  Supplied<INavigationUser>()->RedeemReward(tutorialSeenReward);
}

void Tutorial::RestartFromStep(const std::string& step) {
  // CanShow is not asked, so a tutorial already seen can run again.
  SetCurrentStep(step);
  ServiceLocator::Log()->Verbose("current {0}", currentStep_);
  if (currentStep_ >= steps.Count()) return;
  IsRunning = true;
  OnNextStep.Raise(CurrentStep());
}

void Tutorial::SetCurrentStep(const std::string& step) {
  const int index = steps.IndexOf(step);
  // An unknown step leaves the index as it was.
  if (index >= 0 && CurrentStep() != step) currentStep_ = index;
}

void Tutorial::ResetTutorial() {
  IsRunning = false;
  currentStep_ = kNoStep;
  OnTutorialStopped.Raise();
}

}  // namespace tresk::navigation
