#pragma once

#include <span>
#include <string_view>

#include "platform/base/enum_names.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/log.h"

namespace tresk {

/// The lower, the more severe.
enum class LogType { Fatal, Error, Warning, Info, Debug, Verbose };
TRESK_ENUM_NAMES(LogType, Fatal, Error, Warning, Info, Debug, Verbose);

/// The kind of entry that a level becomes in the engine's log.
constexpr LogSeverity SeverityOf(LogType level) {
  if (level <= LogType::Error) return LogSeverity::Error;
  return level == LogType::Warning ? LogSeverity::Warning : LogSeverity::Info;
}

/// Something to log to. Each level takes a composite format with its arguments, or one value, which
/// is written as it is and may hold braces. Nothing is formatted for a message that is dropped.
class ILogger {
 public:
  virtual ~ILogger() = default;

  virtual void LogFormat(LogType level, std::string_view format,
                         std::span<const FormatArg> args) = 0;
  virtual void LogException(const ErrorPtr& error) = 0;

  void Log(LogType level, const auto& text, const auto&... args) {
    if constexpr (sizeof...(args) == 0) {
      const FormatArg message[] = {text};
      LogFormat(level, "{0}", message);
    } else {
      const FormatArg list[] = {args...};
      LogFormat(level, text, list);
    }
  }
  void Fatal(const auto&... message) { Log(LogType::Fatal, message...); }
  void Error(const auto&... message) { Log(LogType::Error, message...); }
  void Warning(const auto&... message) { Log(LogType::Warning, message...); }
  void Info(const auto&... message) { Log(LogType::Info, message...); }
  void Debug(const auto&... message) { Log(LogType::Debug, message...); }
  void Verbose(const auto&... message) { Log(LogType::Verbose, message...); }
};

}  // namespace tresk
