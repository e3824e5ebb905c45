#pragma once

#include <string>

#include "navigation/event_types.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk {
class ICondition;
}

namespace tresk::navigation {

/// A guided tutorial that spans several screens: a feature starts it, and each screen advances it
/// from its own step. A redeemed reward is the mark that it was seen.
class MultiSceneInteractiveTutorialController : public SharedAsset {
 public:
  /// Empty unless it is running.
  std::string CurrentStep() const;
  bool IsCompleted() const;
  bool CanShow() const;

  void StartTutorial();
  void NextStep();
  void NextStepIfCurrent(std::string_view currentStep);
  void StopTutorial();
  void SetTutorialSeen();
  /// Runs from that step, without `OnTutorialStarted`.
  void RestartFromStep(const std::string& step);
  void SetCurrentStep(const std::string& step);
  /// Stops without marking it as seen.
  void ResetTutorial();

  List<std::string> steps;
  std::string tutorialSeenReward;
  /// How many redemptions of the reward complete it.
  int repeat = 1;
  Ref<ICondition> showTutorialCondition;

  bool IsRunning = false;
  MotraEventString OnNextStep;
  MotraEventString OnExitStep;
  Event<> OnTutorialStarted;
  Event<> OnTutorialStopped;

 private:
  static constexpr int kNoStep = -1;

  int currentStep_ = kNoStep;
  bool seen_ = false;
};

}  // namespace tresk::navigation
