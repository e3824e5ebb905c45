/*
 * Adapts the game's logger interface to LogFramework. A logger holds nothing but its name and
 * consults the framework for each message, so a new configuration also reaches loggers that
 * already exist.
 */
#include "foundation/logging/framework/nlog_log_provider.h"

#include "foundation/logging/framework/log_framework.h"
#include "platform/base/type_name.h"

namespace tresk {
namespace {

LogLevel LevelOf(LogType type) {
  switch (type) {
    case LogType::Fatal:
      return LogLevel::Fatal;
    case LogType::Error:
      return LogLevel::Error;
    case LogType::Warning:
      return LogLevel::Warn;
    case LogType::Info:
      return LogLevel::Info;
    case LogType::Debug:
      return LogLevel::Debug;
    default:
      return LogLevel::Trace;
  }
}

class NLogLogger : public RefCounted, public ILogger {
 public:
  explicit NLogLogger(std::string name) : name_(std::move(name)) {}

  void LogFormat(LogType type, std::string_view format, std::span<const FormatArg> args) override {
    // Asked before formatting, so that a message no rule takes costs no text and a LazyPrint
    // argument in it is not evaluated.
    if (!LogFramework::IsEnabled(name_, LevelOf(type))) return;
    LogFramework::Write({name_, LevelOf(type), FormatList(Culture::Invariant(), format, args)});
  }

  void LogException(const ErrorPtr& error) override {
    LogFramework::Write({name_, LogLevel::Error, error.Message(), error});
  }

 private:
  std::string name_;
};

}  // namespace

Ref<ILogger> NLogLogProvider::GetLogger(const std::string& name) {
  return MakeRef<NLogLogger>(name);
}

Ref<ILogger> NLogLogProvider::GetLoggerFor(const std::type_info& type, const std::string& tag) {
  // The type "N" with the tag "t" gives "N/t". A '*' in a rule's pattern also matches the slash,
  // so "N*" takes in all of that type's tags.
  return GetLogger(tag.empty() ? FullTypeName(type) : Format("{0}/{1}", FullTypeName(type), tag));
}

}  // namespace tresk
