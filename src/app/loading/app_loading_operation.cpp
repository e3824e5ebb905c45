/*
 * Runs a step after its dependencies and shares one stored promise among all who ask for it, until
 * a failure is forgotten.
 */
#include "app/loading/app_loading_operation.h"

namespace tresk::app {

Promise<> AppLoadingOperation::Execute() {
  if (!outcome_) outcome_ = RunInTurn();
  return *outcome_;
}

void AppLoadingOperation::ForgetFailure() {
  // Only a rejected outcome is dropped, so a retry does not repeat steps that succeeded.
  if (outcome_ && outcome_->State() == PromiseState::Rejected) outcome_.Reset();
  failed_ = false;
}

Promise<> AppLoadingOperation::RunInTurn() {
  // A dependency's failure throws here and leaves `failed_` false.
  co_await Promise<>::All(dependencies.Select(
      [](const Handle<AppLoadingOperation>& other) { return other->Execute(); }));
  auto outcome = co_await Settled(Promise<>::Do([this] { return Run(); }));
  if (!outcome && fallback) outcome = co_await Settled(fallback->Execute());
  failed_ = !outcome;
  // Throws the error if the step, and the fallback if there is one, failed.
  outcome.Value();
}

}  // namespace tresk::app
