/*
 * Wraps loggers in other loggers: one puts off making its target, one swallows failures, and one
 * repeats each message to a list. Each passes the level, format and arguments on untouched, so
 * formatting is left to the innermost logger.
 */
#include "foundation/logging/logger_decorators.h"

namespace tresk {

void LazyLogger::LogFormat(LogType level, std::string_view format,
                           std::span<const FormatArg> args) {
  Value()->LogFormat(level, format, args);
}

void LazyLogger::LogException(const ErrorPtr& error) { Value()->LogException(error); }

Ref<ILogger> LazyLogger::Value() {
  // Held while the factory runs, so threads that race to the first message share one logger. The
  // factory must not write to this same logger, as the mutex is not recursive.
  const std::scoped_lock lock(mutex_);
  if (!value_) value_ = factory_();
  return value_;
}

SafeLogger::SafeLogger(Ref<ILogger> wrapped) : wrapped_(std::move(wrapped)) {
  if (!wrapped_) throw ArgumentNullError("wrapped");
}

void SafeLogger::LogFormat(LogType level, std::string_view format,
                           std::span<const FormatArg> args) try {
  wrapped_->LogFormat(level, format, args);
} catch (const std::exception&) {
  // There is nowhere left to report it.
}

void SafeLogger::LogException(const ErrorPtr& error) try {
  wrapped_->LogException(error);
} catch (const std::exception&) {
}

void CompositeLogger::LogFormat(LogType level, std::string_view format,
                                std::span<const FormatArg> args) {
  // An exception leaves the loop, so the loggers after the failing one miss the message.
  for (const auto& logger : loggers_) logger->LogFormat(level, format, args);
}

void CompositeLogger::LogException(const ErrorPtr& error) {
  for (const auto& logger : loggers_) logger->LogException(error);
}

}  // namespace tresk
