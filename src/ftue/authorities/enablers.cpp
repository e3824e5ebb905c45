/*
 * Shows and hides parts of the interface by the player's progress. FTUE_Enabler and FTUEStepState
 * listen to a flow's step events and recompute their objects' state from the flow each time.
 * FTUE_SingleStep_Enabler works with separately saved steps instead: its checks lead to a "show"
 * trigger, and closing the hint saves its step, which keeps it from opening again.
 */
#include "ftue/authorities/enablers.h"

#include "cloud/i_user_manager.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "foundation/values/condition.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "ftue/steps/ftue_controller.h"
#include "platform/base/delay.h"
#include "platform/engine/animation/animator.h"

namespace tresk::ftue {
namespace {

Handle<FTUEFlowController> Flow(const Handle<FTUEFlowController>& set) {
  return set ? set : ServiceLocator::FTUEFlowController();
}

void SetAll(const List<Node>& objects, bool active) {
  for (const Node& object : objects) {
    // Unset entries in a list are passed over.
    if (object) object.SetActive(active);
  }
}

}  // namespace

void FTUE_Enabler::OnEnable() {
  const auto flow = Flow(controller);
  flow->OnStepShown.Subscribe(this, &FTUE_Enabler::UpdateState);
  flow->OnStepChanged.Subscribe(this, &FTUE_Enabler::UpdateState);
  if (const auto users = ServiceLocator::UserManager()) {
    users->OnGSDone.Subscribe(this, &FTUE_Enabler::UpdateState);
    // These two subscriptions outlive OnDisable while the flow is unfinished, so enabling again
    // has to drop the old one first or UpdateState would run twice for each event.
    users->LoginLogout.Unsubscribe(this);
    users->LoginLogout.Subscribe(this, &FTUE_Enabler::UpdateState);
    users->OnUserChanged.Unsubscribe(this);
    users->OnUserChanged.Subscribe(this,
                                   [this](const data::UserChangedEventArgs&) { UpdateState(); });
  }
}

void FTUE_Enabler::UpdateState() {
  // Set ahead of the early returns, so that LateUpdate forces at most the first update and events
  // drive the rest.
  firstUpdate = true;
  if (!ftueStepToHide && disableBeforeThisStep.empty()) return;
  const auto flow = Flow(controller);
  bool active = true;
  if (!flow->FlowCompleted()) {
    const auto current = flow->CurrentStepName();
    // Without a current step there is nothing to decide by, and the objects keep their present
    // state.
    if (!current) return;
    // A step to wait for takes precedence over the list of steps to hide. The list can be read
    // here because the check at the top returned if both were missing.
    active = !disableBeforeThisStep.empty() ? flow->StepPassed(disableBeforeThisStep)
                                            : !ftueStepToHide->Contains(*current);
  }
  SetAll(goToControl, active);
}

void FTUE_Enabler::LateUpdate() {
  if (!firstUpdate) UpdateState();
  if (Flow(controller)->FlowCompleted()) SetEnabled(false);
}

void FTUE_Enabler::OnDisable() {
  if (const auto flow = Flow(controller)) {
    flow->OnStepShown.Unsubscribe(this);
    flow->OnStepChanged.Unsubscribe(this);
  }
  const auto users = ServiceLocator::UserManager();
  if (users) users->OnGSDone.Unsubscribe(this);
  // Until the flow is over it follows the player even while disabled.
  if (Flow(controller)->FlowCompleted()) StopFollowingUser();
}

// OnDisable may have left the user subscriptions in place, so they end here at the latest.
void FTUE_Enabler::OnDestroy() { StopFollowingUser(); }

void FTUE_Enabler::StopFollowingUser() {
  if (const auto users = ServiceLocator::UserManager()) {
    users->LoginLogout.Unsubscribe(this);
    users->OnUserChanged.Unsubscribe(this);
  }
}

void FTUEStepState::OnEnable() {
  const auto flow = Flow(controller);
  flow->OnStepChanged.Subscribe(this, &FTUEStepState::Refresh);
  flow->OnStepShown.Subscribe(this, &FTUEStepState::Refresh);
  Refresh();
}

void FTUEStepState::OnDisable() {
  const auto flow = Flow(controller);
  flow->OnStepChanged.Unsubscribe(this);
  flow->OnStepShown.Unsubscribe(this);
}

void FTUEStepState::Refresh() {
  const auto flow = Flow(controller);
  bool reached = requireStepShown ? flow->StepShown(stepName) : flow->StepReached(stepName);
  // With disableAfterCompleted the objects are on just from the step being reached until it is
  // passed.
  if (reached && disableAfterCompleted) reached = !flow->StepPassed(stepName);
  ServiceLocator::Log()->Debug(
      "Step changed, setting active status of objects in step {0}. Step reached/shown: {1}. "
      "Require shown: {2}",
      stepName, reached, requireStepShown);
  SetAll(enableOnStepReached, reached);
  SetAll(disableOnStepReached, !reached);
  if (reached) flow->Show();
}

void FTUE_SingleStep_Enabler::OnEnable() {
  // The animator starts again from its first state: a "show" asked for while the element was
  // already shown is still pending, and would show it again whatever its step says now.
  if (animator) animator->ResetTrigger("show");
  CheckConditions();
  const auto steps = ServiceLocator::FTUEController();
  steps->onStepSaved.Subscribe(this, &FTUE_SingleStep_Enabler::OnStepSaved);
  steps->onStepDone.Subscribe(this, [this](const std::string& id) {
    if (id == ftueStepId && animator) animator->SetTrigger("hide");
  });
}

void FTUE_SingleStep_Enabler::OnDisable() {
  if (const auto steps = ServiceLocator::FTUEController()) {
    steps->onStepSaved.Unsubscribe(this);
    steps->onStepDone.Unsubscribe(this);
  }
}

void FTUE_SingleStep_Enabler::CheckConditions() { CheckBaseConditions(); }

// A return without showing is not final: OnStepSaved runs the checks again when another step is
// saved. A hint whose prevFtueStepId is unsaved on enabling can thus open as soon as that step is
// saved.
void FTUE_SingleStep_Enabler::CheckBaseConditions() {
  const auto steps = ServiceLocator::FTUEController();
  const bool initialDone = ServiceLocator::FTUEFlowController()->FlowCompleted();
  if (skipIfInitialStepCompleted && initialDone) {
    // The hint's step is marked without the hint being shown, as the player is already past the
    // first run.
    steps->SetStep(ftueStepId, true).Forget();
    return;
  }
  if (waitForInitialFtueCompleted && !initialDone) return;
  if (mustHaveTeam) {
    const auto users = ServiceLocator::UserManager();
    if (!users || !users->CurrentUser()->HasTeam()) return;
  }
  if (!prevFtueStepId.empty() && !steps->CheckStep(prevFtueStepId)) return;
  ShowUnlessSaved().Forget();
}

Task<> FTUE_SingleStep_Enabler::ShowUnlessSaved() {
  const auto steps = ServiceLocator::FTUEController();
  // A failed load leaves the hint hidden until the next try.
  if (!co_await Settled(steps->GetContext())) co_return;
  // Asked only after the context has loaded, since the saved steps decide whether the hint still
  // opens.
  if (steps->CheckStep(ftueStepId)) co_return;
  if (animator) animator->SetTrigger("show");
  OnStepOpen.Raise();
  // The timed close takes the same path as a click, so it saves the steps too.
  if (autoHide) StartRoutine(Close());
}

void FTUE_SingleStep_Enabler::OnStepSaved(const std::string& id) {
  if (id == ftueStepId) {
    if (animator) animator->SetTrigger("hide");
    return;
  }
  CheckConditions();
}

Routine FTUE_SingleStep_Enabler::Close() {
  co_await Delay(hideSeconds);
  OnClick_StepShown();
}

void FTUE_SingleStep_Enabler::OnClick_StepShown() {
  if (animator) animator->SetTrigger("hide");
  OnStepClose.Raise();
  // With saveStepOnClose off, the step stays unsaved and the hint can open again later.
  if (!saveStepOnClose) return;
  const auto steps = ServiceLocator::FTUEController();
  steps->SetStep(ftueStepId, true).Forget();
  // Dependent steps are marked along with this one, so hints guarded by them count as seen.
  for (const auto& id : ftueStepIdDependent) steps->SetStep(id, true).Forget();
}

void FTUE_SingleStep_EnablerWithCondition::CheckConditions() {
  // An unset condition counts as met. As the override is called both on enabling and after another
  // step is saved, the condition is evaluated anew each time.
  if (!condition || condition->Evaluate()) CheckBaseConditions();
}

// The flag goes straight to the listed objects: false hides them, true shows them.
void DisableFirstExperience::SetEnabled(bool enabled) { SetAll(toDisable, enabled); }

}  // namespace tresk::ftue
