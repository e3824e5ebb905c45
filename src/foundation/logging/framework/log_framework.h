#pragma once

#include <functional>
#include <string>

#include "foundation/logging/framework/log_target.h"
#include "platform/base/list.h"

namespace tresk {

/// Sends the events of the loggers whose names match a pattern ('*' stands for anything), within a
/// range of levels, to some targets.
struct LogRule {
  bool Applies(std::string_view loggerName, LogLevel level) const;

  std::string loggerNamePattern;
  LogLevel minLevel = LogLevel::Trace;
  LogLevel maxLevel = LogLevel::Fatal;
  List<std::string> targetNames;
  /// No later rule sees an event that this one took.
  bool isFinal = false;
};

struct LogConfiguration {
  /// Throws `LogConfigurationError` when the rule names a target that is not here.
  void AddRule(LogRule rule);

  OrderedMap<std::string, Ref<LogTarget>> targets;
  List<LogRule> rules;
  /// Where the framework reports on itself, if anywhere.
  Ref<LogTarget> internalTarget;
  LogLevel internalLevel = LogLevel::Off;
};

/// The second logging layer: named loggers whose events rules route to targets. It is set up on the
/// main thread, and a change holds for every logger at once. Any thread may write.
class LogFramework {
 public:
  /// Replaces the targets and all the rules, also those that were added since the last time.
  static void SetConfiguration(LogConfiguration configuration);
  static void AddRule(LogRule rule);

  static bool IsEnabled(std::string_view loggerName, LogLevel level);
  /// Never throws: a target that fails is reported in the internal log.
  static void Write(const LogEvent& event);
  static void WriteInternal(LogLevel level, std::string message, ErrorPtr error = {});

  /// A property for "${gdc:item=key}", asked anew for each line.
  static void SetGlobal(std::string_view key, std::function<std::string()> text);
  static std::string Global(std::string_view key);
};

}  // namespace tresk
