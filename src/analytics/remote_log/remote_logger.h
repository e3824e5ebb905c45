#pragma once

#include <string>

#include "foundation/logging/log_context.h"
#include "foundation/logging/logger.h"
#include "platform/engine/scene/component.h"

// A channel that posts each log entry as JSON. The game does not install it; a deployment may.
namespace tresk::analytics {

/// Posts messages to the log endpoint, once each.
class LogSender final : public Component {
 public:
  /// The setting "remoteLog.url", until another is set. An empty one is ignored.
  std::string LogURL() const;
  void SetLogURL(std::string value);

  void SendLog(std::string message, bool json) { StartRoutine(Post(std::move(message), json)); }

 private:
  Routine Post(std::string message, bool json);

  std::string logURL;
};

/// Sends entries of every level, each with what the providers know at that moment. With an empty
/// format, the first argument is the entry's data.
class RemoteLogger : public RefCounted, public ILogger {
 public:
  RemoteLogger(Handle<LogSender> sender, List<Ref<ILogContextProvider>> providers)
      : sender(std::move(sender)), providers(std::move(providers)) {}

  void LogFormat(LogType level, std::string_view format, std::span<const FormatArg> args) override;
  /// The same for a record, which stays an object in the entry.
  void LogData(Json data) { Send("Data", std::move(data)); }
  /// Goes to the engine's log alone.
  void LogException(const ErrorPtr& error) override;

 private:
  void Send(std::string_view key, Json content);

  Handle<LogSender> sender;
  List<Ref<ILogContextProvider>> providers;
};

/// Sends what is written to the console to the engine's log.
class DebugLogWriterMono final : public Component {
 public:
  void Awake() override;
};

}  // namespace tresk::analytics
