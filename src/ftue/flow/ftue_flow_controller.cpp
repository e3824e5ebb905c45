/*
 * Runs the linear first-run flow. The position comes from the user's record and is an index into
 * the steps left after filtering by join version; `Proceed` works out the next one, saves it
 * through the server and raises `OnStepChanged` once the save succeeds. A preference on the device
 * marks completion as well, which covers the time until the record catches up. While the flow is
 * off, the questions about completion and steps answer yes, and showing or skipping does nothing.
 */
#include "ftue/flow/ftue_flow_controller.h"

#include "app/app_initializer.h"
#include "data/config/records/app_configs.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/services/service_locator.h"
#include "ftue/flow/ftue_config.h"
#include "ftue/steps/ftue_operations.h"

namespace tresk::ftue {
namespace {

constexpr std::string_view kCompletedBy = "ftue_completed_all_user";

bool LegacyLayout() {
  const auto layout = data::RemoteConfig()->SyncTreskLayoutConfig();
  return layout && layout->IsHomeModeLegacy();
}

}  // namespace

void FTUEFlowController::Inject(Container&) { Init(); }

void FTUEFlowController::Init() { Initialization(); }

void FTUEFlowController::Initialization() {
  _actualSteps.Reset();
  const auto initializer = ServiceLocator::AppInitializer();
  if (!initializer) return;
  // Unsubscribing first keeps a single subscription when the initialization runs again.
  initializer->OpenAppDone.Unsubscribe(this);
  initializer->OpenAppDone.Subscribe(this, &FTUEFlowController::OpenAppDone);
}

bool FTUEFlowController::FlowEnabled() {
  try {
    const auto config = data::RemoteConfig()->SyncFtueFlowConfig();
    const auto user = data::CurrentUser();
    return config && user && config->enabled && user->CompareJoinVersion(config->joinVersion) >= 0;
  } catch (...) {
    // An error while reading the configuration or the user turns the flow off, which callers then
    // see as completed.
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    return false;
  }
}

// The flag is the device's, but it speaks only for the player who completed the flow: another
// account signed in on this device has a flow of its own.
bool FTUEFlowController::CompletedPreference() {
  if (!BetterPrefs::GetBool(PLAYER_PREFS_COMPLETED, false)) return false;
  // A flag stored without an id counts for whoever is signed in.
  if (!BetterPrefs::HasKey(kCompletedBy)) return true;
  return BetterPrefs::GetString(kCompletedBy) == data::CurrentUserId();
}

void FTUEFlowController::SetCompletedPreference() {
  BetterPrefs::SetBool(PLAYER_PREFS_COMPLETED, true);
  // Without a signed-in id the flag is still set, and an id stored earlier stays as it was.
  if (const auto userId = data::CurrentUserId(); !userId.empty()) {
    BetterPrefs::SetString(kCompletedBy, userId);
  }
}

bool FTUEFlowController::FlowCompleted() {
  if (!FlowEnabled()) return true;
  if (CurrentStep() >= Steps().Count()) return true;
  return CompletedPreference();
}

int FTUEFlowController::CurrentStep() {
  const auto user = data::CurrentUser();
  return user ? user->FlowStep() : 0;
}

// A step without a version is for everyone; one with a version is for players who joined at that
// version or later. Without a user only the former remain.
List<Ref<FTUEStep>> FTUEFlowController::ForJoinVersion(const List<Ref<FTUEStep>>& configured) {
  const auto user = data::CurrentUser();
  return configured.Where([&](const Ref<FTUEStep>& step) {
    return step->version.empty() || (user && user->CompareJoinVersion(step->version) >= 0);
  });
}

List<Ref<FTUEStep>> FTUEFlowController::Steps() {
  // The list depends on the user, so the copy is dropped at initialization and after open-app.
  // Dropping a step shifts the index of those behind it.
  if (!_actualSteps) _actualSteps = ForJoinVersion(steps);
  return *_actualSteps;
}

Optional<std::string> FTUEFlowController::CurrentStepName() {
  const int current = CurrentStep();
  const auto all = Steps();
  if (current < 0 || current >= all.Count()) return {};
  return all[current]->name;
}

int FTUEFlowController::IndexOf(std::string_view name) {
  return Steps().FindIndex([&](const Ref<FTUEStep>& step) { return step->name == name; });
}

// A name that is not in the player's list counts as passed, so a filtered-out step holds nothing
// back. At position 2, step 1 is passed, while step 2 is reached but not passed.
bool FTUEFlowController::StepPassed(std::string_view name) {
  if (!FlowEnabled()) return true;
  const int index = IndexOf(name);
  return index == -1 || index < CurrentStep();
}

bool FTUEFlowController::StepReached(std::string_view name) {
  if (!FlowEnabled()) return true;
  const int index = IndexOf(name);
  return index == -1 || CurrentStep() >= index;
}

bool FTUEFlowController::StepShown(std::string_view name) {
  if (!FlowEnabled()) return true;
  const int index = IndexOf(name);
  if (index == -1 || index < CurrentStep()) return true;
  // Only the current step or a later one is asked itself; earlier ones count as shown.
  return Steps()[index]->Shown();
}

bool FTUEFlowController::Show() {
  const int current = CurrentStep();
  const auto all = Steps();
  if (!FlowEnabled() || current < 0 || current >= all.Count()) return false;
  if (!all[current]->Show()) return false;
  OnStepShown.Raise();
  return true;
}

void FTUEFlowController::Skip(std::string_view name) {
  if (!FlowEnabled()) return;
  ServiceLocator::Log()->Debug("[FTUEFlowController] Skip step: {0}", name);
  const int index = IndexOf(name);
  // An unknown name gives -1, so from position 0 on it returns here too, before the list is
  // indexed.
  if (index < CurrentStep()) return;
  Steps()[index]->Skip();
}

void FTUEFlowController::SkipToStep(std::string_view name) {
  if (!FlowEnabled()) return;
  const int target = IndexOf(name);
  if (target == -1) return;
  const auto all = Steps();
  // Forces the current step and those before the target, not the target: from position 1 to target
  // 4 that is 1, 2 and 3. The position itself is not changed here.
  for (int index = std::max(CurrentStep(), 0); index < target; ++index) all[index]->SkipForced();
}

// Stores nothing, and can pass several steps at once: from 1, if steps 1 and 2 can proceed and 3
// cannot, the result is 3. If all can, it is the step count, one past the last index.
int FTUEFlowController::Advance() {
  const auto all = Steps();
  int index = std::max(CurrentStep(), 0);
  while (index < all.Count() && all[index]->CanProceed()) ++index;
  ServiceLocator::Log()->Debug("[FTUEFlowController] Proceed to step: {0}", index);
  return index;
}

void FTUEFlowController::Proceed() {
  const int current = CurrentStep();
  const auto all = Steps();
  const bool inside = current >= 0 && current < all.Count();
  if (inside && all[current]->name == "season_pass") {
    const auto layout = data::RemoteConfig()->SyncTreskLayoutConfig();
    // The steps in between are forced before `Advance` runs below, so that it sees them already
    // skipped.
    if (layout && layout->playNowMode == "legacy") SkipToStep("leagues");
  }
  if (FlowEnabled() && inside) SaveStep(Advance()).Forget();
  // The save has not answered yet: this is still the position before it.
  if (CurrentStep() == Steps().Count() - 1) SetCompletedPreference();
}

Task<> FTUEFlowController::SaveStep(int step) {
  // `Settled` hands a failure back as a value: it is logged, and listeners are not told of a step
  // that was not saved.
  const auto saved = co_await Settled(SetFTUEFlowStep(step));
  if (!saved) {
    ServiceLocator::Log()->LogException(saved.Error());
    co_return;
  }
  OnStepChanged.Raise();
}

void FTUEFlowController::SetFTUECompleted() {
  // The position is the server's user data, which the save's answer brings; until then the
  // preference says that the flow is over.
  SetCompletedPreference();
  SetFTUEFlowStep(Steps().Count())
      .Catch(kNoOwner, [](const ErrorPtr& error) { ServiceLocator::Log()->LogException(error); })
      .Forget();
}

void FTUEFlowController::SetLegacyModeFtueCompleted() {
  if (!LegacyLayout()) return;
  // Both the position and the preference must say completed; if either does not, both are written
  // again.
  if (CurrentStep() >= Steps().Count() && CompletedPreference()) return;
  SetFTUECompleted();
}

void FTUEFlowController::OpenAppDone() {
  // This also marks a player whose flow is off, since that reads as completed.
  if (FlowCompleted()) SetCompletedPreference();
  ServiceLocator::Log()->Debug("[FTUEFlowController] Step changed on openapp: {0}", CurrentStep());
  // Dropped before the event, so that listeners get steps filtered for the user as open-app left
  // it.
  _actualSteps.Reset();
  OnStepChanged.Raise();
  SetLegacyModeFtueCompleted();
}

}  // namespace tresk::ftue
