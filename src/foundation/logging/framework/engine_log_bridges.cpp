#include "foundation/logging/framework/engine_log_bridges.h"

#include "foundation/logging/framework/configure_nlog.h"
#include "foundation/logging/framework/log_framework.h"
#include "platform/base/log_filter.h"
#include "platform/base/static.h"
#include "platform/base/type_name.h"

namespace tresk {
namespace {

const Static<Handle<NLogUnhandledExceptionLogger>> installedLogger;

std::string LoggerName() { return FullTypeName(typeid(NLogUnhandledExceptionLogger)); }

}  // namespace

void MotraConsoleTarget::Register() {
  ConfigureNLog::RegisterTarget<MotraConsoleTarget>("MotraConsole");
}

LogSeverity MotraConsoleTarget::GetLogType(LogLevel level) {
  if (level >= LogLevel::Error) return LogSeverity::Error;
  return level == LogLevel::Warn ? LogSeverity::Warning : LogSeverity::Info;
}

void MotraConsoleTarget::Write(std::span<const LogEvent> events) {
  for (const LogEvent& event : events) {
    if (event.level == LogLevel::Error && event.error && event.message == event.error.Message()) {
      event.error->Data[ExceptionHandledByNLog::kMarker] = ExceptionHandledByNLog::kMarker;
      LogException(event.error);
    } else {
      WriteLog({GetLogType(event.level), Render(event)});
    }
  }
}

// An error that nobody caught reaches the framework through the log-message event instead.
struct NLogUnhandledExceptionLogger::Handler {
  void operator()(const LogEntry& entry) const {
    if (link->isEnabled && entry.severity == LogSeverity::Error && entry.error &&
        entry.stackTrace.empty() && !entry.error->Data.contains(ExceptionHandledByNLog::kMarker)) {
      LogFramework::Write({LoggerName(), LogLevel::Error, entry.error.Message(), entry.error});
    }
    if (link->wrappedLogHandler) link->wrappedLogHandler(entry);
  }

  std::shared_ptr<Link> link;
};

void NLogUnhandledExceptionLogger::Awake() {
  if (*installedLogger) {
    LogError("Ensure only one instance in scene");
    return Remove();
  }
  *installedLogger = this;
  const LogFilter wrapped = CurrentLogFilter();
  link_->wrappedLogHandler = SetLogHandler(Handler{link_});
  SetLogFilter([wrapped](LogSeverity severity) {
    return severity == LogSeverity::Error || wrapped(severity);
  });
}

void NLogUnhandledExceptionLogger::OnEnable() {
  link_->isEnabled = true;
  LogMessageReceivedThreaded().Subscribe(
      this, &NLogUnhandledExceptionLogger::Application_LogMessageReceivedThreaded);
}

void NLogUnhandledExceptionLogger::OnDisable() {
  link_->isEnabled = false;
  LogMessageReceivedThreaded().Unsubscribe(this);
}

void NLogUnhandledExceptionLogger::Application_LogMessageReceivedThreaded(const LogEntry& entry) {
  // The engine gives a stack trace to an error that nobody caught, and to nothing else.
  if (entry.severity != LogSeverity::Error || !entry.error || entry.stackTrace.empty()) return;
  LogFramework::Write(
      {LoggerName(), LogLevel::Fatal, Format("{0}\n{1}", entry.message, entry.stackTrace)});
}

void NLogUnhandledExceptionLogger::OnDestroy() {
  if (!link_->wrappedLogHandler) return;
  const LogHandler current = SetLogHandler(link_->wrappedLogHandler);
  const auto* handler = current.target<Handler>();
  if (!handler || handler->link != link_) SetLogHandler(current);
}

}  // namespace tresk
