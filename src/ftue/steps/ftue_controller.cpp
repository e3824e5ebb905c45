/*
 * Answers whether the signed-in player has been through a named step, from the loaded context,
 * from an interim copy that stands in while the context reloads, and from the list of saves under
 * way. A single save passes through these in turn: its step joins the list, moves into the interim
 * copy once the server accepts it, and comes back with the reloaded status. Both contexts carry a
 * user id, and one that differs from the current player's counts as nothing known.
 */
#include "ftue/steps/ftue_controller.h"

#include "cloud/i_user_manager.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "ftue/steps/ftue_operations.h"

namespace tresk::ftue {
namespace {

/// Failures are logged here, and their callers only learn that the call failed: with the call's own
/// error, so that a caller which lets the save go reports a lost connection as one, not as a fault.
[[noreturn]] void Fail(const ErrorPtr& error) {
  // The function may not return, so a missing error still has to end in a throw.
  if (!error) throw InvalidOperationError("");
  ServiceLocator::Log()->LogException(error);
  error.Throw();
}

}  // namespace

void FTUEController::Inject(Container&) {
  const auto users = ServiceLocator::UserManager();
  if (!users) return;
  // Removing first leaves one subscription when this runs again for the same manager.
  users->LoginLogout.Unsubscribe(this);
  users->LoginLogout.Subscribe(this, &FTUEController::Forget);
}

void FTUEController::Forget() {
  interim_ = nullptr;
  saving_.Clear();
  InvalidateCachedContext();
}

navigation::ContextPromise FTUEController::GetContext(
    Ref<navigation::IPanelContextProviderArgs> args) {
  if (cachedContext && cachedContext->userId != data::CurrentUserId()) Forget();
  return CachingPanelContextProvider::GetContext(std::move(args));
}

Promise<Ref<FTUEContext>> FTUEController::DoGetContext(Ref<navigation::NoArgs>) {
  const std::string userId = data::CurrentUserId();
  // Nobody is signed in yet: a later load starts afresh.
  if (userId.empty()) Fail(InvalidOperationError("There is no player to load the steps of"));
  const auto answer = co_await Settled(FTUE_GetStatus());
  if (!answer) Fail(answer.Error());
  auto context = MakeRef<FTUEContext>();
  context->status = answer.Value();
  context->userId = userId;
  // The player may have changed during the request; an interim copy may then be the new player's,
  // and stays.
  if (userId == data::CurrentUserId()) interim_ = nullptr;
  co_return context;
}

const FTUEContext* FTUEController::Known() const {
  const FTUEContext* known = cachedContext ? cachedContext.Get() : interim_.Get();
  return known && known->userId == data::CurrentUserId() ? known : nullptr;
}

bool FTUEController::CheckStep(std::string_view stepId) const {
  if (saving_.Contains(std::string(stepId))) return true;
  const auto* known = Known();
  return known && known->status.ftueSteps.Contains(std::string(stepId));
}

void FTUEController::KeepWhileReloading(const List<std::string>& saved) {
  auto kept = MakeRef<FTUEContext>();
  // Known() reads the cache, so this copy comes before the invalidation below. With A known, and A
  // and B saved, the result is A, B.
  if (const auto* known = Known()) *kept = *known;
  kept->userId = data::CurrentUserId();
  for (const auto& id : saved) {
    if (!kept->status.ftueSteps.Contains(id)) kept->status.ftueSteps.Add(id);
  }
  InvalidateCachedContext();
  interim_ = kept;
}

Promise<bool> FTUEController::SetStep(std::string stepId, bool raiseEvent) {
  if (CheckStep(stepId)) return Promise<bool>::Fulfilled(true);
  return Save(std::move(stepId), raiseEvent);
}

Task<bool> FTUEController::Save(std::string stepId, bool raiseEvent) {
  // Listed before the event, so a handler that checks or sets the same step finds it known and
  // sends no second request.
  saving_.Add(stepId);
  if (raiseEvent) onStepDone.Raise(stepId);
  const auto saved = co_await Settled(FTUE_SetStep(stepId));
  saving_.Remove(stepId);
  if (!saved) Fail(saved.Error());
  if (!saved.Value()) co_return false;
  KeepWhileReloading({stepId});
  Reload(stepId, raiseEvent).Forget();
  co_return true;
}

Task<> FTUEController::Reload(std::string stepId, bool raiseEvent) {
  const auto context = co_await Settled(GetTypedContext());
  // A failed reload ends quietly: the step is stored, and the interim copy goes on answering for
  // it.
  if (!context || !raiseEvent) co_return;
  onStepSaved.Raise(stepId);
  OnContextUpdated.Raise(context.Value());
}

Promise<bool> FTUEController::SetMultipleSteps(List<std::string> stepsId, bool raiseEvent) {
  const auto remaining = stepsId.Where([this](const std::string& id) { return !CheckStep(id); });
  // With A known, a request for A and B sends B alone; an empty or wholly known list succeeds
  // without a call or an event.
  if (remaining.IsEmpty()) return Promise<bool>::Fulfilled(true);
  return SaveAll(remaining, raiseEvent);
}

Task<bool> FTUEController::SaveAll(List<std::string> stepsId, bool raiseEvent) {
  const auto saved = co_await Settled(FTUE_SetMultipleStep(stepsId));
  if (!saved) Fail(saved.Error());
  if (!saved.Value()) co_return false;
  KeepWhileReloading(stepsId);
  const auto context = co_await Settled(GetTypedContext());
  // The steps are stored by now, so this error tells of the reload alone.
  if (!context) Fail(context.Error());
  if (raiseEvent) OnContextUpdated.Raise(context.Value());
  co_return true;
}

void FTUEController::ForceReloadContext() {
  InvalidateCachedContext();
  GetTypedContext()
      .Then(this, [this](const Ref<FTUEContext>& context) { OnContextUpdated.Raise(context); })
      .Forget();
}

void FTUEController::TriggerUpdatedContext() {
  if (cachedContext) OnContextUpdated.Raise(cachedContext);
}

}  // namespace tresk::ftue
