/*
 * Filters the game's messages by a switch and a level, and applies the same two to the engine's
 * log. Start or a setter changes the shared gate, then makes sure that the engine's handler and
 * filter are in place. These read the gate at each entry, so later changes need no new
 * installation. A message sent to LogFormat is checked before its text is built.
 */
#include "foundation/logging/simple_logger.h"

#include <algorithm>

#include "foundation/preferences/selectable_prefs.h"
#include "platform/base/log_filter.h"

namespace tresk {
namespace {

constexpr std::string_view kDefaultLevel = "Error";

// "Error" has no row because GetLogType falls back to it. The match is exact, so "warn" also gives
// Error.
constexpr std::pair<std::string_view, LogType> kLevels[] = {{"Trace", LogType::Verbose},
                                                            {"Debug", LogType::Debug},
                                                            {"Info", LogType::Info},
                                                            {"Warn", LogType::Warning},
                                                            {"Fatal", LogType::Fatal}};

/// The level down to which the terminal's TRESK_LOG asks for entries, below any level set here:
/// "info" lets `Info` through, "debug" `Debug` too.
LogType AskedByTheTerminal() {
  static const LogType asked = [] {
    switch (AskedOfTheTerminal().value_or(LogSeverity::Error)) {
      case LogSeverity::Debug:
        return LogType::Debug;
      case LogSeverity::Info:
        return LogType::Info;
      case LogSeverity::Warning:
        return LogType::Warning;
      case LogSeverity::Error:
        break;
    }
    // Fatal is the lowest LogType, so when the terminal asks for nothing more than errors, the
    // maximum taken in Admits is just the level set here.
    return LogType::Fatal;
  }();
  return asked;
}

}  // namespace

LogType SimpleLogger::GetLogType(std::string_view levelName) {
  for (const auto& [name, level] : kLevels) {
    if (name == levelName) return level;
  }
  return LogType::Error;
}

LogSeverity SimpleLogger::ConvertToStandardLogTypes(std::string_view levelName) {
  return SeverityOf(GetLogType(levelName));
}

std::string SimpleLogger::FormatUserInfo(const tresk::LogUserInfo& user) {
  return Format("UserId: {0} - Username: {1} - Coins: {2} - Tokens: {3} - IsDeveloper: {4}",
                user.UserId, user.Username, user.Coins, user.Tokens, user.IsDeveloper);
}

void SimpleLogger::Start() {
  gate_->enabled = SelectablePrefs::GetInt(kEnableLogPrefKey, 1) > 0;
  currentLogLevel_ = SelectablePrefs::GetString(kLogsLevelKey, kDefaultLevel);
  gate_->level = GetLogType(currentLogLevel_);
  FilterEngineLog();
}

void SimpleLogger::SetLogsEnabled(bool enabled) {
  gate_->enabled = enabled;
  FilterEngineLog();
  SelectablePrefs::SetInt(kEnableLogPrefKey, enabled ? 1 : 0);
}

std::string SimpleLogger::CurrentLogLevel() const {
  // Empty until Start or a setter runs; the default named here matches the level that the gate
  // begins with.
  return currentLogLevel_.empty() ? std::string(kDefaultLevel) : currentLogLevel_;
}

void SimpleLogger::SetCurrentLogLevel(std::string levelName) {
  currentLogLevel_ = std::move(levelName);
  gate_->level = GetLogType(currentLogLevel_);
  FilterEngineLog();
  SelectablePrefs::SetString(kLogsLevelKey, currentLogLevel_);
}

void SimpleLogger::EnableLogs(std::string levelName) {
  SetCurrentLogLevel(std::move(levelName));
  SetLogsEnabled(true);
}

// Entries down to what the terminal's TRESK_LOG asks for pass too, whatever the level.
void SimpleLogger::LogFormat(LogType level, std::string_view format,
                             std::span<const FormatArg> args) {
  if (!LogsEnabled()) return;
  // With the level at Warning and the terminal asking for Info, Info passes because it is not
  // above Info, while Debug is dropped unless its severity is watched.
  if (!IsLevelEnabled(level) && level > AskedByTheTerminal() && !IsWatched(SeverityOf(level))) {
    return;
  }
  WriteLog({SeverityOf(level), FormatList(Culture::Invariant(), format, args)});
}

// The qualifier picks the free function; without it this would call itself without end.
void SimpleLogger::LogException(const ErrorPtr& error) { tresk::LogException(error); }

void SimpleLogger::LogUserInfo(const tresk::LogUserInfo& user, LogType level) {
  // Passed as a single value, so braces in a username are written as they are.
  Log(level, FormatUserInfo(user));
}

bool SimpleLogger::Gate::Admits(const LogEntry& entry) const {
  if (!enabled) return false;
  if (IsWatched(entry.severity)) return true;
  // A higher LogType lets more through, so the maximum is the more talkative of the two.
  const LogType least = std::max(level.load(), AskedByTheTerminal());
  // SeverityOf gives Info for the Debug level and never gives Debug, so entries of Debug severity
  // need a test against the level itself.
  if (entry.severity == LogSeverity::Debug) return least >= LogType::Debug;
  return entry.severity >= SeverityOf(least);
}

void SimpleLogger::FilterEngineLog() {
  // Installs once for each logger; a second pass would wrap this logger's own handler in another.
  if (std::exchange(isFiltering_, true)) return;
  // The old handler is known only after SetLogHandler returns, when the new one is already in
  // place. The shared box lets the new one reach it later, and an entry that arrives in between
  // finds the box empty and is dropped.
  const auto next = std::make_shared<LogHandler>();
  // Taken before the replacement, so the new filter can only narrow what the earlier one keeps.
  const LogFilter nextKeeps = CurrentLogFilter();
  *next = SetLogHandler([gate = gate_, next](const LogEntry& entry) {
    if (*next && gate->Admits(entry)) (*next)(entry);
  });
  SetLogFilter([gate = gate_, nextKeeps](LogSeverity severity) {
    // Admits looks at nothing but the severity, so the other parts can stay empty.
    return gate->Admits({severity, {}, {}}) && nextKeeps(severity);
  });
}

}  // namespace tresk
