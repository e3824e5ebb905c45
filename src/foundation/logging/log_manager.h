#pragma once

#include <string>
#include <typeinfo>

#include "foundation/logging/logger.h"
#include "platform/base/ref.h"

namespace tresk {

class ILoggerProvider {
 public:
  virtual ~ILoggerProvider() = default;

  virtual Ref<ILogger> GetLogger(const std::string& name) = 0;
  /// Unless overridden, the logger named "Type/tag".
  virtual Ref<ILogger> GetLoggerFor(const std::type_info& type, const std::string& tag);
};

/// Hands out named loggers. Each binds, at its first use and for good, to the provider that is
/// installed then, so it can be asked for before any is.
class LogManager {
 public:
  /// With none, loggers that bind from now on write nothing.
  static void SetProvider(Ref<ILoggerProvider> provider);

  static Ref<ILogger> GetLogger(std::string name);
  static Ref<ILogger> GetLogger(const std::type_info& type, std::string tag = {});
  template <class T>
  static Ref<ILogger> GetLogger(std::string tag = {}) {
    return GetLogger(typeid(T), std::move(tag));
  }

  /// The logger inside a `SafeLogger` while `CatchLogCalls` holds, as it does at first.
  static Ref<ILogger> Safe(Ref<ILogger> logger);
  static bool CatchLogCalls();
  static void SetCatchLogCalls(bool catchLogCalls);
};

}  // namespace tresk
