#pragma once

#include <string>

#include "foundation/logging/remote_log_data.h"
#include "platform/base/optional.h"
#include "platform/base/task.h"

namespace tresk {

/// What the foundation needs of the remote configuration, which lives above it. The folder that has
/// the configuration registers one with `Services`; until then all of this counts as switched off.
class IFoundationConfig {
 public:
  virtual ~IFoundationConfig() = default;

  /// The `CurrentStoreName` of the "keyValueStore" configuration; fails when there is none.
  virtual Task<std::string> LoadCurrentStoreName() = 0;
  /// The switch of the cached analytics configuration; false while that is not cached.
  virtual bool LogsForAnrCheckEnabled() = 0;
  /// Absent while it is not cached.
  virtual Optional<RemoteLogSettings> RemoteLog() = 0;
};

}  // namespace tresk
