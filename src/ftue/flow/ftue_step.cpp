/*
 * Decides whether a first-run step may show, and shows it, skips it or lets it be left behind. The
 * seen flag is a device preference keyed by the step's name, so a renamed step loses its flag and
 * two steps of one name share it. A step can be left behind only once it is seen.
 */
#include "ftue/flow/ftue_step.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/services/service_locator.h"
#include "foundation/values/condition.h"
#include "platform/base/format.h"

namespace tresk::ftue {
namespace {

std::string ShownKey(const std::string& name) { return Format("ftue_{0}_shown", name); }

}  // namespace

bool ConditionHolds(const Ref<ICondition>& condition) {
  if (!condition) return true;
  try {
    return condition->Evaluate();
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    return false;
  }
}

bool FTUEStep::Shown() const { return BetterPrefs::GetBool(ShownKey(name), false); }

void FTUEStep::SetShown(bool shown) const { BetterPrefs::SetBool(ShownKey(name), shown); }

bool FTUEStep::CanShow() const { return ConditionHolds(showCondition); }

bool FTUEStep::CanProceed() const { return Shown() && ConditionHolds(proceedCondition); }

bool FTUEStep::Show() {
  if (!CanShow() || Shown()) return false;
  const auto log = ServiceLocator::Log();
  log->Debug("Show step: {0}", name);
  bool executed = false;
  if (action) {
    try {
      action->Execute();
      log->Debug("Execute step action: {0}", name);
      executed = true;
    } catch (...) {
      log->LogException(ErrorPtr::Current());
    }
  }
  // Set even when there is no action or the action threw, so a failing step is not tried again.
  // Handlers of the event already find the step shown.
  SetShown(true);
  OnStepShown.Raise();
  return executed;
}

void FTUEStep::Skip() {
  if (!skippable || Shown()) return;
  OnStepSkipped.Raise();
  SetShown(true);
}

}  // namespace tresk::ftue
