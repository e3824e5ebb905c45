/*
 * Adds a real-time wait and an error report for unawaited tasks.
 */
#include "foundation/async/task_utilities.h"

#include "platform/base/delay.h"
#include "platform/base/log.h"

namespace tresk {

Task<> PlayModeTask::Delay(TimeSpan delay, const CancellationToken& cancellationToken) {
  return DelayRealTime(delay, cancellationToken);
}

void LogErrors(const Task<>& task, const Action<ErrorPtr>& logger) {
  const auto report = [logger](const ErrorPtr& error) {
    const auto* cancelled = error.As<TaskCancelledError>();
    // The exit token is a default-made one, so a cancellation that carries a default token is
    // dropped here too.
    if (cancelled && cancelled->Token() == PlayModeCancellation::ExitPlayMode()) return;
    logger ? logger(error) : LogException(error);
  };
  task.Catch(kNoOwner, report).Forget();
}

}  // namespace tresk
