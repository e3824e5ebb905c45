#pragma once

#include "platform/base/event.h"

namespace tresk {

/// The start-up's open-app call, as the folders below the one that makes it see it: bound in the
/// run's container.
class IOpenAppSignal {
 public:
  virtual ~IOpenAppSignal() = default;
  /// Raised after every successful open-app, and at once for a late subscriber.
  virtual ReplayEvent<>& OpenAppDoneEvent() = 0;
  /// True once an open-app has succeeded in this run.
  virtual bool OpenAppWasDone() const = 0;
};

}  // namespace tresk
