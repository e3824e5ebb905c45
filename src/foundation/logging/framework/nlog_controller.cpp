/*
 * Starts logging for the game and switches its configuration. Awake loads the release text and
 * only then gets the controller's own logger, so InitNLog must come after it. InitNLog publishes
 * the properties that lines can show and adds the remote rules to whichever configuration is in
 * force. Each remote rule passes through AddRule, which also keeps track of the lowest level.
 * Loading another XML text later replaces those rules, and InitNLog does not add them a second
 * time.
 */
#include "foundation/logging/framework/nlog_controller.h"

#include "foundation/device/device_details.h"
#include "foundation/logging/console_redirector.h"
#include "foundation/logging/framework/configure_nlog.h"
#include "foundation/logging/framework/log_framework.h"
#include "foundation/logging/framework/nlog_log_provider.h"
#include "foundation/services/foundation_config.h"
#include "foundation/services/services.h"
#include "foundation/time/now_provider.h"
#include "foundation/values/version_helper.h"
#include "platform/base/archive.h"
#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/base/random.h"
#include "platform/engine/application/application.h"
#include "platform/engine/services/preferences.h"

namespace tresk {
namespace {

// A flag of the remote configuration, the label to report it under, and the one or two logger name
// patterns that it turns on.
struct FileSwitch {
  bool RemoteLogData::* isOn;
  std::string_view label;
  std::string_view patterns[2];
};

constexpr FileSwitch kFileSwitches[] = {
    {&RemoteLogData::app, "remoteApp", {"remoteApp"}},
    {&RemoteLogData::bot, "remoteBot", {"remoteBot"}},
    {&RemoteLogData::logic, "remoteGame", {"remoteGame"}},
    {&RemoteLogData::move,
     "GSGame & GSChat",
     {"Quillfen.GameSparks.Multiplayer.GSGameActionHandler",
      "Quillfen.GameSparks.Multiplayer.GSChatMessageHandler"}},
    {&RemoteLogData::players, "remotePlayers", {"remotePlayers"}},
    {&RemoteLogData::stateChange, "remoteStateChange", {"remoteStateChange"}},
    {&RemoteLogData::turn, "GSTimeHandler", {"Quillfen.GameSparks.Multiplayer.GSTimerHandler"}},
    {&RemoteLogData::ui, "remoteUI", {"remoteUI"}}};

void SetupNLog(const std::string& xml) {
  if (!xml.empty()) ConfigureNLog::FromXmlString(xml);
}

// The range includes minVersion and excludes maxVersion: from 1.2 to 1.4 takes in 1.2 and 1.3 but
// not 1.4. An empty maxVersion sets no upper limit.
bool IsForThisVersion(std::string_view minVersion, std::string_view maxVersion) {
  const std::string_view version = Application::Version();
  return VersionHelper::CompareVersions(version, minVersion) >= 0 &&
         (maxVersion.empty() || VersionHelper::CompareVersions(version, maxVersion) < 0);
}

// The device's id signs the player in, so a log gets only a fingerprint of it.
std::string PrintDevice() {
  const DeviceDetails device;
  // The same device gives the same shortened hash each time, so its lines can still be matched
  // with one another.
  return Json::Object({{"DeviceId", ToHex(Sha256(device.DeviceId).substr(0, 8))},
                       {"Platform", device.Platform},
                       {"Model", device.Model}})
      .ToString();
}

/// A property that logs its error and prints nothing, rather than lose the line.
std::function<std::string()> PrintJson(std::function<std::string()> print) {
  return [print] {
    std::string text;
    RunGuarded([&] { text = print(); });
    return text;
  };
}

}  // namespace

std::string NLogController::PrintUserInfo(const Optional<LogUserInfo>& user) {
  if (!user) return {};
  return Json::Object({{"UserId", user->UserId},
                       {"Username", user->Username},
                       {"Coins", user->Coins},
                       {"Tokens", user->Tokens},
                       {"IsDeveloper", user->IsDeveloper}})
      .ToString();
}

void NLogController::Awake() {
  MotraTraceListener::Listen();
  // Has to precede the first configuration, because a layout looks up its renderers while it is
  // built and throws on an unknown name.
  LogLayout::Register("adjustedTime",
                      [](const LogEvent&) { return TrustedUtcNow().ToString("O"); });
  SetupNLog(configRelease);
  // Set before the logger is asked for, so that the logger can come from this provider.
  LogManager::SetProvider(MakeRef<NLogLogProvider>());
  log_ = LogManager::GetLogger<NLogController>("openapp");
  // A stored choice to enable logs replaces the release configuration that was just loaded. If no
  // level was stored with it, Debug is used.
  if (Preferences::GetInt(SimpleLogger::kEnableLogPrefKey, 0) > 0) {
    EnableLogs(Preferences::GetString(SimpleLogger::kLogsLevelKey, "Debug"));
  }
  log_->Verbose("End of Awake. Current minimal Log Level: {0}", minimalLogLevel_);
}

// Trace, Info and Warn have texts of their own; the other levels, which are Debug, Error, Fatal
// and Off, share configDebug.
void NLogController::EnableLogs(LogLevel level) {
  if (level == LogLevel::Trace) return SetupNLog(configTrace);
  if (level == LogLevel::Info) return SetupNLog(configInfo);
  SetupNLog(level == LogLevel::Warn ? configWarn : configDebug);
}

void NLogController::DisableLogs() { SetupNLog(configRelease); }

void NLogController::InitNLog() {
  // The flag is set before the work starts, so a call that fails midway is not repeated either.
  if (std::exchange(isInitialized_, true)) return;
  log_->Verbose("InitNLog from localConfig");
  SetGlobalProperties();
  SetupTargets();
}

void NLogController::SetGlobalProperties() {
  // Drawn once and captured by value, so that all lines of a session bear the same number.
  const int sessionId = Random::Shared().Next(1, std::numeric_limits<int>::max());
  LogFramework::SetGlobal("sessionId", [sessionId] { return ToText(sessionId); });
  LogFramework::SetGlobal("appId", [] { return ToText(Application::kIdentifier); });
  LogFramework::SetGlobal("appVersion", [] { return ToText(Application::Version()); });
  LogFramework::SetGlobal("device", PrintJson(PrintDevice));
  // The framework keeps this function and may call it after the controller is gone, so the Handle
  // is tested at each call.
  LogFramework::SetGlobal("user", PrintJson([self = Handle<NLogController>(this)] {
                            return self && self->currentUser ? PrintUserInfo(self->currentUser())
                                                             : "";
                          }));
}

void NLogController::SetupTargets() {
  const auto config = Services::GetIfRegistered<IFoundationConfig>();
  // Without the service, or without remote log data in it, the rules in force stay as they are.
  const auto remote = config ? config->RemoteLog() : std::nullopt;
  if (!remote) return log_->Warning("There is no remote log configuration");
  AddRemoteRules(remote->nLog);
  AddFileRules(remote->log);
}

void NLogController::AddRemoteRules(const RemoteNLogConfigData& nLog) {
  log_->Verbose("parsing remoteLog: {0}", ToJson(nLog));
  if (!IsForThisVersion(nLog.minVersion, nLog.maxVersion) || nLog.remoteRules.IsEmpty()) return;
  log_->Verbose("Parsing {0} NLOG rules from remote", nLog.remoteRules.Count());
  for (const RemoteNLogRule& rule : nLog.remoteRules) {
    // Guarded one by one: a rule with an unknown level or target throws, and the rules after it
    // are still added.
    if (rule.enabled) RunGuarded([&] { AddRemoteRule(rule); });
  }
}

void NLogController::AddRemoteRule(const RemoteNLogRule& rule) {
  // Both levels are parsed before anything is added, so a bad name leaves the configuration
  // untouched.
  const LogLevel min = ParseLogLevel(rule.minLevel);
  const LogLevel max = ParseLogLevel(rule.maxLevel);
  log_->Verbose("Add NLOG rule {4} ({5})- min: {0}, max: {1}, target: {2}, pattern: {3}", min, max,
                rule.targetName, rule.loggerNamePattern, rule.name, rule.description);
  AddRule(rule.loggerNamePattern, min, max, rule.targetName);
}

void NLogController::AddFileRules(const RemoteLogData& log) {
  if (!IsForThisVersion(log.minVersion, log.maxVersion)) return;
  for (const auto& [isOn, label, patterns] : kFileSwitches) {
    if (!(log.*isOn)) continue;
    log_->Verbose("Add fileLogger rule - {0}", label);
    for (const std::string_view pattern : patterns) {
      // A switch with a single pattern leaves its second slot empty.
      if (pattern.empty()) continue;
      // The target "fileLogger" must exist in the configuration in force; if it does not, AddRule
      // throws and the loop goes on.
      RunGuarded(
          [&] { AddRule(std::string(pattern), LogLevel::Debug, LogLevel::Fatal, "fileLogger"); });
    }
  }
}

void NLogController::AddRule(std::string pattern, LogLevel min, LogLevel max,
                             std::string targetName) {
  // The rule goes behind those already there, so a final one among them can keep events from it.
  LogFramework::AddRule({std::move(pattern), min, max, {std::move(targetName)}});
  // Starts at Error and can only go down: a rule from Debug makes it Debug, while one from Fatal
  // leaves it. It comes after the call above so that a refused rule does not count.
  minimalLogLevel_ = std::min(minimalLogLevel_, min);
}

}  // namespace tresk
