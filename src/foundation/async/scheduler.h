#pragma once

#include "foundation/async/disposable.h"
#include "platform/base/action.h"
#include "platform/base/time_span.h"

namespace tresk {

class IScheduler {
 public:
  virtual ~IScheduler() = default;

  /// Runs the action once, on the main thread, after the delay, unless the result is disposed
  /// first.
  virtual Ref<IDisposable> Schedule(TimeSpan delay, Action<> action) = 0;
};

}  // namespace tresk
