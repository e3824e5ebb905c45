#pragma once

#include "foundation/logging/log_manager.h"

namespace tresk {

/// Lets `LogManager`'s loggers write through the logging framework. A type's logger bears its full
/// name, and then "/tag" if there is one.
class NLogLogProvider : public RefCounted, public ILoggerProvider {
 public:
  Ref<ILogger> GetLogger(const std::string& name) override;
  Ref<ILogger> GetLoggerFor(const std::type_info& type, const std::string& tag) override;
};

}  // namespace tresk
