/*
 * Reads level names and keeps named options under lower-cased keys, so that lookups ignore case.
 * Text, Flag and Number fall back when a name is absent, whereas Require also refuses a value that
 * is present but empty.
 */
#include "foundation/logging/framework/log_event.h"

#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace tresk {

LogLevel ParseLogLevel(std::string_view name) {
  const auto level = EnumNames(LogLevel{}).FindName(name, LetterCase::Ignore);
  if (!level) throw ArgumentError(Format("Unknown log level: {0}", name), "name");
  return static_cast<LogLevel>(*level);
}

void LogOptions::Set(std::string_view name, std::string value) {
  values_.Set(ToLower(name), std::move(value));
}

bool LogOptions::Has(std::string_view name) const { return values_.Contains(ToLower(name)); }

std::string LogOptions::Text(std::string_view name, std::string fallback) const {
  return values_.GetOr(ToLower(name), std::move(fallback));
}

std::string LogOptions::Require(std::string_view name) const {
  if (std::string value = Text(name); !value.empty()) return value;
  throw LogConfigurationError(Format("The required parameter '{0}' is missing", name));
}

bool LogOptions::Flag(std::string_view name) const { return ParseBool(Text(name, "false")); }

// The fallback is for an absent option only: one that is present but empty still goes to
// ParseDouble.
double LogOptions::Number(std::string_view name, double fallback) const {
  return Has(name) ? ParseDouble(Text(name)) : fallback;
}

}  // namespace tresk
