/*
 * Turns each message into one line of the engine's log, with level, logger name and time in front.
 * The provider makes a new logger for each request.
 */
#include "foundation/logging/motra_log_provider.h"

#include "platform/base/date_time.h"
#include "platform/base/type_name.h"

namespace tresk {
namespace {

class MotraLogger : public RefCounted, public ILogger {
 public:
  explicit MotraLogger(std::string name) : name_(std::move(name)) {}

  void LogFormat(LogType level, std::string_view format, std::span<const FormatArg> args) override {
    // The message is formatted first and then put in as {3}, so braces in its finished text are
    // not read as placeholders.
    WriteLog({SeverityOf(level), Format("[{0}/{1} {2:u}] {3}", level, name_, DateTime::Now(),
                                        FormatList(Culture::Invariant(), format, args))});
  }

  // The qualifier picks the free function; without it the method would call itself.
  void LogException(const ErrorPtr& error) override { tresk::LogException(error); }

 private:
  std::string name_;
};

}  // namespace

Ref<ILogger> MotraLogProvider::GetLogger(const std::string& name) {
  return MakeRef<MotraLogger>(name);
}

// The tag is dropped, so loggers of one type share a name whatever their tags.
Ref<ILogger> MotraLogProvider::GetLoggerFor(const std::type_info& type, const std::string&) {
  return GetLogger(ShortTypeName(type));
}

}  // namespace tresk
