#pragma once

#include <map>
#include <string>

#include "platform/base/action.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/scene/template.h"

namespace tresk {
class Animator;
}

namespace tresk::cloud {
class IUserManager;
}

namespace tresk::navigation {
class MultiSceneInteractiveTutorialController;
}

namespace tresk::ftue {

/// One highlighted element of a screen's tutorial, shown by a trigger and dismissed by the player.
class InteractiveTutorialElement : public Component {
 public:
  void Dismiss() { OnDismiss.RaiseGuarded(); }

  std::string animatorTrigger;
  /// Shown only in an interactive run.
  bool interactive = false;
  Event<> OnDismiss;
};

/// A tutorial that lives on one screen: its elements one after the other, each until dismissed, and
/// a reward redeemed at the end of every run. One run at a time.
class InteractiveTutorialController : public Component {
 public:
  class ITutorialInteractivityGetter {
   public:
    virtual ~ITutorialInteractivityGetter() = default;
    virtual bool IsTutorialInteractive() = 0;
  };

  void Inject(Container& container) override;
  void OnEnable() override;

  void StartTutorial();
  void StartTutorial(bool interactive);
  void ShowNextElement();
  void StopTutorial();

  Handle<Animator> tutorialAnimator;
  std::string idleAnimatorTrigger = "Idle";
  /// Redeemed when a run ends; none when empty.
  std::string tutorialSeenReward;
  List<Handle<InteractiveTutorialElement>> tutorialElements;
  ITutorialInteractivityGetter* tutorialInteractivityGetter = nullptr;
  Event<> OnStartTutorial;
  Event<> OnStopTutorial;

  bool running = false;
  List<Handle<InteractiveTutorialElement>> currentTutorialElements;
  int currentIndex = -1;

 private:
  Routine RestWhenIdle();
  Routine DisableWhenFinished();
  Handle<InteractiveTutorialElement> Current() const;

  Handle<cloud::IUserManager> userManager;
};

/// Shows on one screen the steps of a tutorial that runs across several: triggers by step name,
/// a template made for a step, and a step's own actions. A screen opened halfway catches up.
class InteractiveTutorialAnimator : public Component {
 public:
  enum class ExitStepPrefabPolicy { DoNothing, Disable, Destroy };

  struct TutorialStepAction {
    std::string step;
    Template instantiatePrefab;
    Node prefabParent;
    ExitStepPrefabPolicy prefabOnExit = ExitStepPrefabPolicy::Destroy;
    Action<> action;
    Action<> exitAction;
  };

  void OnEnable() override;
  void OnDisable() override;

  void TutorialStarted();
  void TutorialStopped();
  void NextStep(const std::string& step);
  void ExitStep(const std::string& step);
  void ResetAnimator();
  void OnUnfocus(bool exiting);
  void DestroyPrefab(const std::string& step);
  void EnablePrefab(const std::string& step);
  void DisablePrefab(const std::string& step);

  Handle<Animator> animator;
  Handle<navigation::MultiSceneInteractiveTutorialController> controller;
  List<TutorialStepAction> actions;

 private:
  const TutorialStepAction* ActionOf(const std::string& step) const;
  Routine DisableWhenFinished();

  std::map<std::string, Node> _prefabInstances;
};

}  // namespace tresk::ftue
