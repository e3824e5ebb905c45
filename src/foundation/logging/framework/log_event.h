#pragma once

#include <string>

#include "platform/base/date_time.h"
#include "platform/base/enum_names.h"
#include "platform/base/errors.h"
#include "platform/base/ordered_map.h"

namespace tresk {

/// The levels of the logging framework; here the higher is the more severe.
enum class LogLevel { Trace, Debug, Info, Warn, Error, Fatal, Off };
TRESK_ENUM_NAMES(LogLevel, Trace, Debug, Info, Warn, Error, Fatal, Off);

/// Reads a level's name in any case; throws `ArgumentError` for anything else.
LogLevel ParseLogLevel(std::string_view name);

struct LogEvent {
  std::string loggerName;
  LogLevel level = LogLevel::Info;
  std::string message;
  ErrorPtr error;
  DateTime time = DateTime::Now();
};

class LogConfigurationError : public Error {
 public:
  using Error::Error;
};

/// The attributes of an XML element, or the options of a layout renderer. Names ignore case.
class LogOptions {
 public:
  void Set(std::string_view name, std::string value);
  bool Has(std::string_view name) const;
  std::string Text(std::string_view name, std::string fallback = {}) const;
  /// Throws `LogConfigurationError` when it is missing or empty.
  std::string Require(std::string_view name) const;
  bool Flag(std::string_view name) const;
  double Number(std::string_view name, double fallback = 0) const;

 private:
  OrderedMap<std::string, std::string> values_;
};

}  // namespace tresk
