/*
 * Logs the error of a result nobody waits for, and settles a coroutine's result: Begin makes the
 * completer before the body runs, and final_suspend hands it the value or the caught error.
 */
#include "platform/base/async/future.h"

#include "platform/base/log.h"

namespace tresk::detail {

void AnyFuture::Forget() const {
  if (completion_.IsFulfilled()) return;
  Observe(completion_, Completer(), [](const Completion& settled, const Completer&) {
    const ErrorPtr& error = settled.Reason();
    if (settled.IsRejected() && !error.Is<CancelledError>()) LogException(error);
  });
}

Completion FutureFrame::Begin(Ref<BlockRunner> runner) {
  return completer_.emplace(std::move(runner)).Result();
}

std::suspend_never FutureFrame::final_suspend() noexcept {
  if (failure_) {
    completer_->Reject(std::move(*failure_));
  } else {
    completer_->Fulfill(std::move(value_));
  }
  // Not suspending here lets the frame destroy itself.
  return {};
}

void FutureFrame::unhandled_exception() { failure_ = GetOwner().CaughtError(); }

}  // namespace tresk::detail
