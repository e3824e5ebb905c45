#pragma once

#include <atomic>
#include <memory>

#include "foundation/logging/framework/log_target.h"
#include "platform/base/log.h"
#include "platform/engine/scene/component.h"

namespace tresk {

/// The key in an error's `Data` which says that the framework wrote it to the engine's log, so that
/// it does not travel back.
struct ExceptionHandledByNLog {
  static constexpr const char* kMarker = "ExceptionHandledByNLog";
};

/// The target type "MotraConsole": the engine's log.
class MotraConsoleTarget : public LogTarget {
 public:
  using LogTarget::LogTarget;

  static void Register();
  static LogSeverity GetLogType(LogLevel level);

  void Write(std::span<const LogEvent> events) override;
};

/// While enabled, passes each thrown error that reaches the engine's log on to the framework, under
/// its own full name: one logged on purpose at Error, one that nobody caught at Fatal. There may be
/// only one.
class NLogUnhandledExceptionLogger : public Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Hears every entry of the engine's log, on the thread that wrote it.
  void Application_LogMessageReceivedThreaded(const LogEntry& entry);

 private:
  /// Shared with the handler, which stays in the chain when another has been put before it.
  struct Link {
    std::atomic<bool> isEnabled = false;
    LogHandler wrappedLogHandler;
  };
  struct Handler;

  const std::shared_ptr<Link> link_ = std::make_shared<Link>();
};

}  // namespace tresk
