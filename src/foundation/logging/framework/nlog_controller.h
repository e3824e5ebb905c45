#pragma once

#include <string>

#include "foundation/logging/framework/log_event.h"
#include "foundation/logging/simple_logger.h"
#include "platform/base/action.h"
#include "platform/engine/scene/component.h"

namespace tresk {

struct RemoteLogData;
struct RemoteNLogConfigData;
struct RemoteNLogRule;

/// Runs the logging framework for the game: installs a configuration at the start and when a
/// developer switches logging, and adds the remote configuration's rules once the game has opened.
class NLogController : public Component {
 public:
  /// The JSON of a player; empty for none.
  static std::string PrintUserInfo(const Optional<LogUserInfo>& user);

  /// XML texts; an empty one changes nothing when its turn comes.
  std::string configRelease;
  std::string configDebug;
  std::string configTrace;
  std::string configInfo;
  std::string configWarn;
  /// The signed-in player, for the "user" property.
  Func<Optional<LogUserInfo>()> currentUser;

  void Awake() override;

  /// These drop the rules of the remote configuration.
  void EnableLogs(LogLevel level = LogLevel::Trace);
  void EnableLogs(std::string_view levelName) { EnableLogs(ParseLogLevel(levelName)); }
  void DisableLogs();

  /// For when the game has opened; only the first call counts.
  void InitNLog();
  /// The lowest level that the remote rules let through.
  LogLevel MinimalLogLevel() const { return minimalLogLevel_; }

 private:
  void SetGlobalProperties();
  void SetupTargets();
  void AddRemoteRules(const RemoteNLogConfigData& nLog);
  void AddRemoteRule(const RemoteNLogRule& rule);
  void AddFileRules(const RemoteLogData& log);
  void AddRule(std::string pattern, LogLevel min, LogLevel max, std::string targetName);

  Ref<ILogger> log_;
  LogLevel minimalLogLevel_ = LogLevel::Error;
  bool isInitialized_ = false;
};

}  // namespace tresk
