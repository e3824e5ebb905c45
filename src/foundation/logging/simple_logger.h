#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/logging/logger.h"
#include "platform/base/ref.h"

namespace tresk {

/// What a log says about a player.
struct LogUserInfo {
  std::string UserId;
  std::string Username;
  std::int64_t Coins = 0;
  std::int64_t Tokens = 0;
  bool IsDeveloper = false;
};

/// The logger that the whole game writes to, as `ServiceLocator::Log()->Info("[Area] {0}", x)`.
/// Its level and its switch are kept in the preferences, and once it has started they also govern
/// what others write straight to the engine's log. Any thread may log.
class SimpleLogger : public RefCounted, public ILogger {
 public:
  static constexpr std::string_view kEnableLogPrefKey = "enableLocalLogs";
  static constexpr std::string_view kLogsLevelKey = "localLogsLevel";

  /// The names are "Trace", "Debug", "Info", "Warn", "Error" and "Fatal"; any other means "Error".
  static LogType GetLogType(std::string_view levelName);
  static LogSeverity ConvertToStandardLogTypes(std::string_view levelName);
  static std::string FormatUserInfo(const tresk::LogUserInfo& user);

  /// Takes the settings from the preferences. Until then they are those of a first run.
  void Start();

  LogType CurrentLogType() const { return gate_->level; }
  /// Looks at the level alone, not at the switch.
  bool IsLevelEnabled(LogType level) const { return level <= CurrentLogType(); }
  bool LogsEnabled() const { return gate_->enabled; }
  void SetLogsEnabled(bool enabled);
  std::string CurrentLogLevel() const;
  void SetCurrentLogLevel(std::string levelName);
  void EnableLogs(std::string levelName);
  void DisableLogs() { SetLogsEnabled(false); }

  void LogFormat(LogType level, std::string_view format, std::span<const FormatArg> args) override;
  /// Writes at every level.
  void LogException(const ErrorPtr& error) override;
  void LogUserInfo(const tresk::LogUserInfo& user, LogType level);

 private:
  /// Shared with the engine log's handler, which may outlive the logger.
  struct Gate {
    bool Admits(const LogEntry& entry) const;

    std::atomic<bool> enabled = true;
    std::atomic<LogType> level = LogType::Error;
  };

  void FilterEngineLog();

  const std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
  std::string currentLogLevel_;
  bool isFiltering_ = false;
};

}  // namespace tresk
