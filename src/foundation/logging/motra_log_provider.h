#pragma once

#include "foundation/logging/log_manager.h"

namespace tresk {

/// Lets `LogManager`'s loggers write straight to the engine's log, at every level, as
/// "[Warning/Name 2024-05-01 10:20:30Z] text".
class MotraLogProvider : public RefCounted, public ILoggerProvider {
 public:
  Ref<ILogger> GetLogger(const std::string& name) override;
  Ref<ILogger> GetLoggerFor(const std::type_info& type, const std::string& tag) override;
};

}  // namespace tresk
