#pragma once

#include <functional>
#include <source_location>
#include <string>
#include <string_view>

#include "platform/base/action.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"

namespace tresk {

enum class LogSeverity { Debug, Info, Warning, Error };

struct LogEntry {
  LogSeverity severity;
  std::string message;
  /// Set when the entry reports a thrown error.
  ErrorPtr error;
  /// Set only for an error that nobody caught, which the engine caught where it ran the code that
  /// threw (a handler, a component's callback, a routine, a scene's load): that frame of the
  /// engine, as "at Function". Empty for every entry written on purpose, `LogException`'s too.
  std::string stackTrace;
};

/// Receives every entry, on the thread that logged it, but never two at once.
using LogHandler = std::function<void(const LogEntry&)>;

/// Replaces the handler and returns the one before, to pass entries on to or to put back. The first
/// one writes all but debug entries to the standard error stream.
LogHandler SetLogHandler(LogHandler handler);

/// Any thread may log.
void WriteLog(const LogEntry& entry);

/// Asks that the entries from `least` up reach the handler whatever the game's own loggers let
/// through, as a test that reads the log needs. Until then nothing is watched.
void WatchLog(LogSeverity least);
/// Whether entries of that severity are watched; a logger writes them even at a higher level.
bool IsWatched(LogSeverity severity);

/// Logs a thrown error. A closed screen that touched its destroyed children is only a debug entry.
void LogException(const ErrorPtr& error);

/// Logs, as `LogException` does, an error that escaped the code that the engine ran, nobody having
/// caught it; `where` is the engine's frame that did.
void LogUncaught(const ErrorPtr& error,
                 std::source_location where = std::source_location::current());

/// The engine's threaded log-message event: hears every entry after the handler, on the thread
/// that wrote it, never two at once. Any thread may subscribe and unsubscribe.
class LogMessageEvent {
 public:
  template <class O, class F>
  void Subscribe(O&& owner, F handler) {
    Add(Action<const LogEntry&>(owner, std::move(handler)));
  }
  void Unsubscribe(const Owner& owner);

 private:
  void Add(const Action<const LogEntry&>& handler);
};
LogMessageEvent& LogMessageReceivedThreaded();

namespace detail {

// A text without arguments is never a format, so it may hold braces.
template <class... Args>
void Log(LogSeverity severity, std::string_view text, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    WriteLog({severity, std::string(text), {}});
  } else {
    WriteLog({severity, Format(text, args...), {}});
  }
}

}  // namespace detail

/// These take a text, or a composite format and its arguments: `LogInfo("Seat {0} left", seat)`.
template <class... Args>
void LogDebug(std::string_view text, const Args&... args) {
  detail::Log(LogSeverity::Debug, text, args...);
}
template <class... Args>
void LogInfo(std::string_view text, const Args&... args) {
  detail::Log(LogSeverity::Info, text, args...);
}
template <class... Args>
void LogWarning(std::string_view text, const Args&... args) {
  detail::Log(LogSeverity::Warning, text, args...);
}
template <class... Args>
void LogError(std::string_view text, const Args&... args) {
  detail::Log(LogSeverity::Error, text, args...);
}

/// Calls `action` now, and logs an error that escapes it. Returns whether none did.
template <class F>
bool RunGuarded(F&& action) noexcept {
  try {
    action();
    return true;
  } catch (...) {
    LogException(ErrorPtr::Current());
    return false;
  }
}

/// Calls code that is not the engine's own, as a handler or a callback, and logs an error that
/// escapes it as one that nobody caught. Returns whether none did.
template <class F>
bool RunCallback(F&& action,
                 std::source_location where = std::source_location::current()) noexcept {
  try {
    action();
    return true;
  } catch (...) {
    LogUncaught(ErrorPtr::Current(), where);
    return false;
  }
}

}  // namespace tresk
