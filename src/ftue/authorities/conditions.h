#pragma once

#include <string>

#include "foundation/values/condition.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::ftue {

class FTUEFlowController;

/// The flow's `FlowCompleted`; the main flow's when none is set.
class FTUECompletedCondition : public SharedAsset, public ICondition {
 public:
  bool Evaluate() override;

  Handle<FTUEFlowController> ftueController;
};

class FTUEStepReachedCondition : public SharedAsset, public ICondition {
 public:
  bool Evaluate() override;

  std::string stepName;
  bool requireShown = false;
  Handle<FTUEFlowController> ftueController;
};

/// Holds when the feature's lock for the signed-in player is `locked`; a feature without a lock
/// counts as open.
class FeatureLockedCondition : public SharedAsset, public ICondition {
 public:
  bool Evaluate() override;

  std::string featureName;
  bool locked = false;
};

/// Holds on this device until the first `Dismissed`.
class FirstTimeUntilDismissedCondition : public SharedAsset, public ICondition {
 public:
  bool Evaluate() override;
  void Dismissed();

  std::string prefKey;
};

/// Whether the season pass tutorial runs, by the first-run configuration.
class FTUE_SeasonPass_Condition : public SharedAsset, public ICondition {
 public:
  bool Evaluate() override;
};

}  // namespace tresk::ftue
