#pragma once

#include <string>

#include "ftue/flow/ftue_flow_controller.h"

namespace tresk::data {
class TreskUser;
struct UserChangedEventArgs;
}  // namespace tresk::data

namespace tresk::ftue {

/// Where a smaller flow keeps its position, its completion and whether it is on hold. A feature
/// derives its own; the season pass keeps its step on the server.
class FlowControllerConfigurationBase : public SharedAsset {
 public:
  /// Off without a condition, and while on hold.
  virtual bool FlowEnabled();
  virtual int CurrentStep() = 0;
  virtual void SetCurrentStep(int step) = 0;
  virtual bool FlowCompleted() = 0;
  virtual void SetFlowCompleted(bool completed) = 0;
  virtual bool OnHold() = 0;
  virtual void SetOnHold(bool onHold) = 0;
  /// Whether the two records differ in this flow's step.
  virtual bool CheckStepDifference(const data::TreskUser& oldUser,
                                   const data::TreskUser& newUser) = 0;

  std::string FTUECompletedKey() const;
  std::string FTUEStepReachedKey() const;
  std::string FTUEOnHoldKey() const;

  Ref<ICondition> flowEnabledCondition;
  std::string ftueCompletedBaseKey;
  std::string ftueStepReachedBaseKey;
  std::string ftueOnHoldBaseKey;
};

/// A flow whose state is all its configuration's.
class FTUEFlowControllerDataModel : public FTUEFlowController {
 public:
  bool FlowEnabled() override;
  bool FlowCompleted() override;
  Optional<std::string> CurrentStepName() override;
  int CurrentStep() override;
  List<Ref<FTUEStep>> Steps() override;
  void Proceed() override;
  /// Only tells of the step: the first run's own completion is not this flow's to mark, and a
  /// feature's flow that is off reads as completed.
  void OpenAppDone() override;

  void SetCurrentStep(int step);
  bool OnHold();
  void SetOnHold(bool onHold);
  /// Moves the position past the last step, whatever the argument.
  void SetFlowCompleted(bool completed);

  Ref<FlowControllerConfigurationBase> configuration;
};

/// A flow whose state is kept for each player in the preferences of the device.
class FTUEFlowControllerWithPlayerPref : public FTUEFlowController {
 public:
  void Inject(Container& container) override;

  bool FlowEnabled() override;
  bool FlowCompleted() override;
  void Initialization() override;
  int CurrentStep() override;
  List<Ref<FTUEStep>> Steps() override;
  void Proceed() override;

  void SetCurrentStep(int step);
  bool OnHold();
  void SetOnHold(bool onHold);
  void SetFlowCompleted(bool completed);
  int GetCurrentStepForUser(const std::string& userId) const;
  void LoginLogout();

  std::string FTUECompletedKey() const;
  std::string FTUEStepReachedKey() const;
  std::string FTUEOnHoldKey() const;

  std::string ftueCompletedBaseKey;
  std::string ftueStepReachedBaseKey;
  std::string ftueOnHoldBaseKey;
  Ref<ICondition> condition;

 private:
  void OnUserChanged(const data::UserChangedEventArgs& change);
  void OnGSDone();
};

}  // namespace tresk::ftue
