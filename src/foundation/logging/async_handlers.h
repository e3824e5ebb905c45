#pragma once

#include "foundation/async/promise.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/type_name.h"

namespace tresk {

template <class T>
class ICommandAsyncHandler {
 public:
  virtual ~ICommandAsyncHandler() = default;
  virtual Promise<> Handle(T command) = 0;
};

template <class T, class Result>
class IQueryAsyncHandler {
 public:
  virtual ~IQueryAsyncHandler() = default;
  virtual Promise<Result> Handle(T query) = 0;
};

/// Logs each query, and its result unless it fails.
template <class T, class Result>
class LogAsyncQueryHandler : public RefCounted, public IQueryAsyncHandler<T, Result> {
 public:
  explicit LogAsyncQueryHandler(Ref<IQueryAsyncHandler<T, Result>> forward)
      : forward_(std::move(forward)) {}

  Promise<Result> Handle(T query) override {
    ServiceLocator::Log()->Verbose("[LogAsyncQueryHandler] begin {0}", query);
    Result result = co_await forward_->Handle(std::move(query));
    ServiceLocator::Log()->Verbose("[LogAsyncQueryHandler] end {0}", result);
    co_return result;
  }

 private:
  Ref<IQueryAsyncHandler<T, Result>> forward_;
};

/// Logs each command.
template <class T>
class AsyncCommandLogger : public RefCounted, public ICommandAsyncHandler<T> {
 public:
  explicit AsyncCommandLogger(Ref<ICommandAsyncHandler<T>> handler)
      : handler_(std::move(handler)) {}

  Promise<> Handle(T command) override {
    LogInfo("[AsyncCommandHandler<{0}>] executing {1}", FullTypeName(typeid(T)), command);
    return handler_->Handle(std::move(command));
  }

 private:
  Ref<ICommandAsyncHandler<T>> handler_;
};

}  // namespace tresk
