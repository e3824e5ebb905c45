#pragma once

#include <string>

#include "data/config/config_object.h"
#include "platform/base/event.h"
#include "platform/base/optional.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"

namespace tresk {
class Animator;
}

namespace tresk {
class ICondition;
}

namespace tresk::ftue {

class FTUEFlowController;

/// Switches objects on and off by the player's place in a flow: off at the steps to hide, or until
/// a step is passed; on for good once the flow is over.
class FTUE_Enabler : public Component {
 public:
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  Handle<FTUEFlowController> controller;
  Optional<List<std::string>> ftueStepToHide;
  std::string disableBeforeThisStep;
  List<Node> goToControl;
  bool firstUpdate = false;

 private:
  void UpdateState();
  void StopFollowingUser();
};

/// Objects tied to one step of a flow, shown once it is reached (or shown).
class FTUEStepState : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  std::string stepName;
  Handle<FTUEFlowController> controller;
  bool requireStepShown = false;
  List<Node> enableOnStepReached;
  List<Node> disableOnStepReached;
  bool disableAfterCompleted = false;

 private:
  void Refresh();
};

/// One hint shown once, guarded by a named step: it opens with the animator's "show" and is saved
/// when the player closes it.
class FTUE_SingleStep_Enabler : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  virtual void CheckConditions();
  void OnClick_StepShown();
  Routine Close();

  std::string ftueStepId;
  std::string prevFtueStepId;
  List<std::string> ftueStepIdDependent;
  Handle<Animator> animator;
  bool autoHide = false;
  int hideSeconds = 3;
  bool waitForInitialFtueCompleted = false;
  bool skipIfInitialStepCompleted = false;
  bool saveStepOnClose = true;
  bool mustHaveTeam = false;
  Event<> OnStepOpen;
  Event<> OnStepClose;

 protected:
  void CheckBaseConditions();

 private:
  void OnStepSaved(const std::string& id);
  Task<> ShowUnlessSaved();
};

class FTUE_SingleStep_EnablerWithCondition : public FTUE_SingleStep_Enabler {
 public:
  void CheckConditions() override;

  Ref<ICondition> condition;
};

/// Hides objects during the first experience; enabling it shows nothing by itself.
class DisableFirstExperience : public Component {
 public:
  void SetEnabled(bool enabled);

  List<Node> toDisable;
  bool enableAfterFirstMatch = false;
};

/// Nothing in the game depends on it.
struct FirstExperienceConfig : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"firstExperience"};
  void Fields(Archive& field) override { field("enabled", enabled); }

  bool enabled = false;
};

}  // namespace tresk::ftue
