#include "foundation/async/promise_cancellation_token.h"

namespace tresk {

bool PromiseCancellationToken::IsCancellationRequested() const {
  return canceled_ && canceled_.State() == PromiseState::Fulfilled;
}

void PromiseCancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw CancelledError();
}

// Without a source the promise stays pending, and keeps nothing that is chained on it.
Promise<> PromiseCancellationToken::Canceled() const {
  return canceled_ ? canceled_ : PromiseResolutionSource<>().Promise();
}

PromiseCancellationToken PromiseCancellationToken::Source::Token() const {
  PromiseCancellationToken token;
  token.canceled_ = canceled_.Promise();
  return token;
}

}  // namespace tresk
