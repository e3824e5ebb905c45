#pragma once

#include <mutex>

#include "foundation/logging/log_manager.h"
#include "platform/base/action.h"
#include "platform/base/list.h"

namespace tresk {

/// Makes its logger at the first use; a factory that fails is asked again at the next.
class LazyLogger : public RefCounted, public ILogger {
 public:
  using Factory = Func<Ref<ILogger>()>;

  explicit LazyLogger(Factory factory) : factory_(std::move(factory)) {}

  void LogFormat(LogType level, std::string_view format, std::span<const FormatArg> args) override;
  void LogException(const ErrorPtr& error) override;

 private:
  Ref<ILogger> Value();

  Factory factory_;
  std::mutex mutex_;
  Ref<ILogger> value_;
};

/// Drops every failure of the logger that it wraps.
class SafeLogger : public RefCounted, public ILogger {
 public:
  explicit SafeLogger(Ref<ILogger> wrapped);

  void LogFormat(LogType level, std::string_view format, std::span<const FormatArg> args) override;
  void LogException(const ErrorPtr& error) override;

 private:
  Ref<ILogger> wrapped_;
};

/// Writes to several loggers in order, until one fails.
class CompositeLogger : public RefCounted, public ILogger {
 public:
  explicit CompositeLogger(List<Ref<ILogger>> loggers) : loggers_(std::move(loggers)) {}

  void LogFormat(LogType level, std::string_view format, std::span<const FormatArg> args) override;
  void LogException(const ErrorPtr& error) override;

 private:
  List<Ref<ILogger>> loggers_;
};

class NoopLogger : public RefCounted, public ILogger {
 public:
  void LogFormat(LogType, std::string_view, std::span<const FormatArg>) override {}
  void LogException(const ErrorPtr&) override {}
};

class NoopLoggerProvider : public RefCounted, public ILoggerProvider {
 public:
  Ref<ILogger> GetLogger(const std::string&) override { return MakeRef<NoopLogger>(); }
};

}  // namespace tresk
