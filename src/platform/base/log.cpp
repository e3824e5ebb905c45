#include "platform/base/log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/base/async/running_owner.h"
#include "platform/base/async/wait.h"
#include "platform/base/event.h"
#include "platform/base/log_filter.h"
#include "platform/base/run_ended.h"
#include "platform/base/static.h"

namespace tresk {
namespace {

constexpr const char* kLabels[] = {"debug", "info", "warning", "error"};

std::optional<LogSeverity> NamedByTheEnvironment() {
  const char* asked = std::getenv("TRESK_LOG");
  for (int severity = 0; asked && severity < 4; ++severity) {
    if (std::string_view(asked) == kLabels[severity]) return static_cast<LogSeverity>(severity);
  }
  return std::nullopt;
}

/// The first handler writes warnings and errors to the standard error stream, and the entries
/// down to the severity that the environment's TRESK_LOG names ("info" or "debug").
bool ShownOnStandardError(LogSeverity severity) {
  static const LogSeverity least = AskedOfTheTerminal().value_or(LogSeverity::Warning);
  return severity >= least;
}

void WriteToStandardError(const LogEntry& entry) {
  if (!ShownOnStandardError(entry.severity)) return;
  std::fprintf(stderr, "[%s] %s\n", kLabels[static_cast<int>(entry.severity)],
               entry.message.c_str());
}

struct Sink {
  std::recursive_mutex mutex;
  LogHandler handler = WriteToStandardError;
  LogFilter keeps = ShownOnStandardError;
  bool handling = false;
  Event<const LogEntry&> messageReceived;
  /// The least severity watched; above every severity while none is.
  std::atomic<int> watched = static_cast<int>(LogSeverity::Error) + 1;
};

const Static<Sink> sink;

}  // namespace

LogHandler SetLogHandler(LogHandler handler) {
  const std::scoped_lock lock(sink->mutex);
  sink->keeps = handler ? LogFilter() : ShownOnStandardError;
  return std::exchange(sink->handler, handler ? std::move(handler) : WriteToStandardError);
}

void WriteLog(const LogEntry& entry) {
  const std::scoped_lock lock(sink->mutex);
  // A handler that logs, or fails, must not set itself off again.
  if (sink->handling) return WriteToStandardError(entry);
  sink->handling = true;
  const LogHandler handler = sink->handler;
  RunGuarded([&] { handler(entry); });
  sink->messageReceived.RaiseGuarded(entry);
  sink->handling = false;
}

void LogMessageEvent::Add(const Action<const LogEntry&>& handler) {
  const std::scoped_lock lock(sink->mutex);
  sink->messageReceived.Subscribe(handler);
}

void LogMessageEvent::Unsubscribe(const Owner& owner) {
  const std::scoped_lock lock(sink->mutex);
  sink->messageReceived.Unsubscribe(owner);
}

LogMessageEvent& LogMessageReceivedThreaded() {
  static LogMessageEvent event;
  return event;
}

void SetLogFilter(LogFilter keeps) {
  const std::scoped_lock lock(sink->mutex);
  sink->keeps = std::move(keeps);
}

LogFilter CurrentLogFilter() {
  const std::scoped_lock lock(sink->mutex);
  if (sink->keeps) return sink->keeps;
  return [](LogSeverity) { return true; };
}

bool IsLogged(LogSeverity severity) {
  const std::scoped_lock lock(sink->mutex);
  return !sink->keeps || sink->keeps(severity);
}

std::optional<LogSeverity> AskedOfTheTerminal() {
  static const std::optional<LogSeverity> asked = NamedByTheEnvironment();
  return asked;
}

void WatchLog(LogSeverity least) { sink->watched = static_cast<int>(least); }

bool IsWatched(LogSeverity severity) { return static_cast<int>(severity) >= sink->watched; }

namespace {

// A stumble on what a closed owner left is nothing, even where the owner's own code caught it (a
// guard that runs as its closed coroutine ends), nor is that of a wait of a run that a hard reset
// is taking apart, nor what a run's work meets of the connection that the run's end put away; work
// refused while other work held its place is no fault of whoever asked for it.
LogEntry EntryOf(const ErrorPtr& error) {
  const auto* touched = error.As<DestroyedObjectError>();
  const bool closed = touched && (touched->ownerWasClosed || detail::RunningForADestroyedOwner());
  const bool harmless = closed || error.Is<RunEndedError>() ||
                        (detail::Wait::Dismantling() && detail::Wait::ResumingALeftover());
  const bool refused = error.Is<BusyError>();
  return {harmless  ? LogSeverity::Debug
          : refused ? LogSeverity::Warning
                    : LogSeverity::Error,
          error ? error.ToString() : EmptyRejection().Message(), error};
}

}  // namespace

void LogException(const ErrorPtr& error) { WriteLog(EntryOf(error)); }

void LogUncaught(const ErrorPtr& error, std::source_location where) {
  LogEntry entry = EntryOf(error);
  entry.stackTrace = std::string("at ") + where.function_name();
  WriteLog(entry);
}

}  // namespace tresk
