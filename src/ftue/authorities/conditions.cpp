/*
 * Answers yes-or-no questions about the first run from the flow, the feature locks, stored
 * preferences and the remote configuration. Nothing is cached here: each Evaluate asks its source
 * again, so answers can change between calls.
 */
#include "ftue/authorities/conditions.h"

#include "data/config/tresk_config.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/services/service_locator.h"
#include "ftue/flow/ftue_config.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "ftue/locks/locked_features.h"

namespace tresk::ftue {
namespace {

Handle<FTUEFlowController> OrMainFlow(const Handle<FTUEFlowController>& flow) {
  return flow ? flow : ServiceLocator::FTUEFlowController();
}

}  // namespace

bool FTUECompletedCondition::Evaluate() { return OrMainFlow(ftueController)->FlowCompleted(); }

bool FTUEStepReachedCondition::Evaluate() {
  const auto flow = OrMainFlow(ftueController);
  return requireShown ? flow->StepShown(stepName) : flow->StepReached(stepName);
}

bool FeatureLockedCondition::Evaluate() {
  // With locked false this holds for an open feature, so one class serves both questions.
  return LockedFeaturesConfig::IsLocked(featureName) == locked;
}

// The default of true makes a key never written count as not yet dismissed.
bool FirstTimeUntilDismissedCondition::Evaluate() { return BetterPrefs::GetBool(prefKey, true); }

void FirstTimeUntilDismissedCondition::Dismissed() { BetterPrefs::SetBool(prefKey, false); }

bool FTUE_SeasonPass_Condition::Evaluate() {
  const auto config = data::RemoteConfig()->SyncFtueFlowConfig();
  return config && config->seasonPassFTUE;
}

}  // namespace tresk::ftue
