#include "platform/base/log.h"

#include <cstdio>
#include <mutex>

#include "platform/base/static.h"

namespace tresk {
namespace {

void WriteToStandardError(const LogEntry& entry) {
  constexpr const char* kLabels[] = {"debug", "info", "warning", "error"};
  if (entry.severity == LogSeverity::Debug) return;
  std::fprintf(stderr, "[%s] %s\n", kLabels[static_cast<int>(entry.severity)],
               entry.message.c_str());
}

struct Sink {
  std::recursive_mutex mutex;
  LogHandler handler = WriteToStandardError;
  bool handling = false;
};

const Static<Sink> sink;

}  // namespace

LogHandler SetLogHandler(LogHandler handler) {
  const std::scoped_lock lock(sink->mutex);
  return std::exchange(sink->handler, handler ? std::move(handler) : WriteToStandardError);
}

void WriteLog(const LogEntry& entry) {
  const std::scoped_lock lock(sink->mutex);
  // A handler that logs, or fails, must not set itself off again.
  if (sink->handling) return WriteToStandardError(entry);
  sink->handling = true;
  const LogHandler handler = sink->handler;
  RunGuarded([&] { handler(entry); });
  sink->handling = false;
}

void LogException(const ErrorPtr& error) {
  const auto* touched = error.As<DestroyedObjectError>();
  const bool harmless = touched && touched->ownerWasClosed;
  WriteLog({harmless ? LogSeverity::Debug : LogSeverity::Error,
            error ? error.ToString() : EmptyRejection().Message(), error});
}

}  // namespace tresk
