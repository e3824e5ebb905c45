#pragma once

#include "platform/base/action.h"
#include "platform/base/cancellation.h"
#include "platform/base/task.h"
#include "platform/base/time_span.h"

namespace tresk {

struct PlayModeCancellation {
  /// The token of waits that last until the exit. It is never cancelled: the exit drops them.
  static CancellationToken ExitPlayMode() { return {}; }
};

struct PlayModeTask {
  /// Waits for real time.
  static Task<> Delay(TimeSpan delay, const CancellationToken& cancellationToken = {});
};

/// Lets a task run on unobserved, and reports its failure to `logger`, or else to the log. Unlike
/// `Forget`, it also reports a cancellation, unless that came from the exit token.
void LogErrors(const Task<>& task, const Action<ErrorPtr>& logger = {});

}  // namespace tresk
