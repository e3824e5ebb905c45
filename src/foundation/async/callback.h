#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "foundation/async/promise.h"
#include "platform/base/action.h"
#include "platform/base/format.h"

namespace tresk {

/// What an operation in the completion-callback style reports: a value, or an error.
template <class TResult>
class CallbackResult {
 public:
  CallbackResult(TResult result, ErrorPtr exception = {})
      : result_(exception ? TResult() : std::move(result)), exception_(std::move(exception)) {}
  CallbackResult(ErrorPtr exception) : exception_(std::move(exception)) {}
  template <std::derived_from<Error> E>
  CallbackResult(const E& exception) : exception_(exception) {}

  const TResult& Result() const { return result_; }
  const ErrorPtr& Exception() const { return exception_; }

  std::string ToString() const {
    return Format("[CallbackResult: Result={0}, Exception={1}]", result_, exception_);
  }

 private:
  TResult result_{};
  ErrorPtr exception_;
};

template <class T>
using Callback = Action<CallbackResult<T>>;

/// Reports a result, a value or an error, if there is a callback to report it to.
template <class T>
void SafeInvoke(const Callback<T>& callback, std::type_identity_t<CallbackResult<T>> result) {
  callback.InvokeIfSet(std::move(result));
}

/// Calls `action(values..., callback)` now, and gives a promise of what it reports.
template <class TResult, class F, class... Values>
Promise<TResult> ToPromise(F action, Values... values) {
  return Promise<TResult>([&](Action<TResult> resolve, Action<ErrorPtr> reject) {
    const auto settle = [resolve, reject](const CallbackResult<TResult>& result) {
      result.Exception() ? reject(result.Exception()) : resolve(result.Result());
    };
    action(std::move(values)..., Callback<TResult>(kNoOwner, settle));
  });
}

}  // namespace tresk
