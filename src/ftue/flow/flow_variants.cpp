/*
 * Two variants of the step flow that differ in where the state lives: one hands it all to a
 * configuration object, the other keeps it in the preferences under keys that end in the player's
 * id. Both take the join-version filter and `Advance` from the base class, but store the new
 * position themselves and without waiting for a server save. Listeners hear of progress through
 * `OnStepChanged` and of the end through `OnTutorialComplete`.
 */
#include "ftue/flow/flow_variants.h"

#include "cloud/i_user_manager.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "foundation/values/condition.h"
#include "ftue/flow/ftue_step.h"
#include "platform/base/format.h"

namespace tresk::ftue {
namespace {

/// The base key of the signed-in player; a brace of the base key is doubled.
std::string KeyOf(const std::string& baseKey, const std::string& userId) {
  return Format(baseKey + "_" + userId);
}

}  // namespace

bool FlowControllerConfigurationBase::FlowEnabled() {
  return !OnHold() && flowEnabledCondition && ConditionHolds(flowEnabledCondition);
}

std::string FlowControllerConfigurationBase::FTUECompletedKey() const {
  return KeyOf(ftueCompletedBaseKey, data::CurrentUserId());
}
std::string FlowControllerConfigurationBase::FTUEStepReachedKey() const {
  return KeyOf(ftueStepReachedBaseKey, data::CurrentUserId());
}
std::string FlowControllerConfigurationBase::FTUEOnHoldKey() const {
  return KeyOf(ftueOnHoldBaseKey, data::CurrentUserId());
}

bool FTUEFlowControllerDataModel::FlowEnabled() { return configuration->FlowEnabled(); }

// A flow that is off reads as completed, so callers need no separate check. After that a position
// past the last step is enough, and only then is the configuration's own mark asked.
bool FTUEFlowControllerDataModel::FlowCompleted() {
  if (!FlowEnabled()) return true;
  if (configuration->CurrentStep() >= Steps().Count()) return true;
  return configuration->FlowCompleted();
}

Optional<std::string> FTUEFlowControllerDataModel::CurrentStepName() {
  // Asking for the name can write: a negative position is stored as 0 first, since the base method
  // gives no name for a negative one.
  if (configuration->CurrentStep() < 0) configuration->SetCurrentStep(0);
  return FTUEFlowController::CurrentStepName();
}

int FTUEFlowControllerDataModel::CurrentStep() { return configuration->CurrentStep(); }
void FTUEFlowControllerDataModel::SetCurrentStep(int step) { configuration->SetCurrentStep(step); }
bool FTUEFlowControllerDataModel::OnHold() { return configuration->OnHold(); }
void FTUEFlowControllerDataModel::SetOnHold(bool onHold) { configuration->SetOnHold(onHold); }

// Filtered afresh at each call, unlike the base class, which keeps its list until it is reset.
List<Ref<FTUEStep>> FTUEFlowControllerDataModel::Steps() { return ForJoinVersion(steps); }

void FTUEFlowControllerDataModel::OpenAppDone() { OnStepChanged.Raise(); }

void FTUEFlowControllerDataModel::SetFlowCompleted(bool) {
  configuration->SetCurrentStep(Steps().Count());
}

void FTUEFlowControllerDataModel::Proceed() {
  const int current = CurrentStep();
  if (FlowEnabled() && current >= 0 && current < Steps().Count()) SetCurrentStep(Advance());
  // The test is against the last step's index, and it runs even when the advance above was passed
  // over. With four steps a position of 3 is enough, and `SetFlowCompleted` then moves it to 4.
  if (configuration->CurrentStep() >= Steps().Count() - 1) {
    SetFlowCompleted(true);
    OnTutorialComplete.Raise();
  }
}

std::string FTUEFlowControllerWithPlayerPref::FTUECompletedKey() const {
  return KeyOf(ftueCompletedBaseKey, data::CurrentUserId());
}
std::string FTUEFlowControllerWithPlayerPref::FTUEStepReachedKey() const {
  return KeyOf(ftueStepReachedBaseKey, data::CurrentUserId());
}
std::string FTUEFlowControllerWithPlayerPref::FTUEOnHoldKey() const {
  return KeyOf(ftueOnHoldBaseKey, data::CurrentUserId());
}

void FTUEFlowControllerWithPlayerPref::Inject(Container&) { Initialization(); }

// Replaces the base version instead of extending it, so this flow does not subscribe to
// `OpenAppDone`; it follows the user manager's events. Unsubscribing first keeps one subscription
// when this runs again.
void FTUEFlowControllerWithPlayerPref::Initialization() {
  const auto users = ServiceLocator::UserManager();
  if (!users) return;
  users->OnUserChanged.Unsubscribe(this);
  users->OnGSDone.Unsubscribe(this);
  users->OnUserChanged.Subscribe(this, &FTUEFlowControllerWithPlayerPref::OnUserChanged);
  users->OnGSDone.Subscribe(this, &FTUEFlowControllerWithPlayerPref::OnGSDone);
}

bool FTUEFlowControllerWithPlayerPref::FlowEnabled() {
  return condition && !OnHold() && ConditionHolds(condition);
}

bool FTUEFlowControllerWithPlayerPref::FlowCompleted() {
  if (!FlowEnabled()) return true;
  // Strictly past the end: at the end the preference decides.
  if (CurrentStep() > Steps().Count()) return true;
  return SelectablePrefs::GetInt(FTUECompletedKey()) != 0;
}

int FTUEFlowControllerWithPlayerPref::CurrentStep() {
  return SelectablePrefs::GetInt(FTUEStepReachedKey());
}

// Raises the event even when the step is unchanged, and after the write, so that listeners read
// the new position.
void FTUEFlowControllerWithPlayerPref::SetCurrentStep(int step) {
  SelectablePrefs::SetInt(FTUEStepReachedKey(), step);
  OnStepChanged.Raise();
}

bool FTUEFlowControllerWithPlayerPref::OnHold() {
  return SelectablePrefs::GetInt(FTUEOnHoldKey()) != 0;
}

void FTUEFlowControllerWithPlayerPref::SetOnHold(bool onHold) {
  SelectablePrefs::SetInt(FTUEOnHoldKey(), onHold ? 1 : 0);
}

void FTUEFlowControllerWithPlayerPref::SetFlowCompleted(bool completed) {
  // The mark goes in before the position, because `SetCurrentStep` raises `OnStepChanged` and a
  // position equal to the step count leaves the decision to this mark. The position moves to the
  // end whatever the argument.
  SelectablePrefs::SetInt(FTUECompletedKey(), completed ? 1 : 0);
  SetCurrentStep(Steps().Count());
  OnTutorialComplete.Raise();
}

// Builds the key from the given id, so it can read the position of a player who is not signed in.
int FTUEFlowControllerWithPlayerPref::GetCurrentStepForUser(const std::string& userId) const {
  return SelectablePrefs::GetInt(KeyOf(ftueStepReachedBaseKey, userId));
}

List<Ref<FTUEStep>> FTUEFlowControllerWithPlayerPref::Steps() { return ForJoinVersion(steps); }

void FTUEFlowControllerWithPlayerPref::Proceed() {
  const int current = CurrentStep();
  if (FlowEnabled() && current >= 0 && current < Steps().Count()) {
    SetCurrentStep(Advance());
    OnStepChanged.Raise();
  }
  // The position is read again after the advance. With three steps, a player at 2 whose step can
  // proceed is now at 3, and the flow completes in the same call.
  if (CurrentStep() >= Steps().Count()) {
    SetFlowCompleted(true);
    OnTutorialComplete.Raise();
  }
}

void FTUEFlowControllerWithPlayerPref::OnUserChanged(const data::UserChangedEventArgs& change) {
  // A missing user counts as step 0, so going from no user to an account still at step 0 raises
  // nothing.
  const int before = change.oldValue ? GetCurrentStepForUser(change.oldValue->UserId) : 0;
  const int now = change.newValue ? GetCurrentStepForUser(change.newValue->UserId) : 0;
  if (before == now) return;
  ServiceLocator::Log()->Debug("[FTUEFlowController] Step changed: {0}", now);
  OnStepChanged.Raise();
}

void FTUEFlowControllerWithPlayerPref::OnGSDone() {
  ServiceLocator::Log()->Debug("[FTUEFlowController] Step changed on openapp: {0}", CurrentStep());
  OnStepChanged.Raise();
}

void FTUEFlowControllerWithPlayerPref::LoginLogout() {
  ServiceLocator::Log()->Debug("[FTUEFlowController] Step changed on login/logout: {0}",
                               CurrentStep());
  OnStepChanged.Raise();
}

}  // namespace tresk::ftue
