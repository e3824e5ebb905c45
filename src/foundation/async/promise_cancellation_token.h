#pragma once

#include "foundation/async/promise.h"

namespace tresk {

/// A flag with a promise, which tells an operation that its result is no longer wanted. Nothing is
/// stopped by force: the operation checks the token, or waits for `Canceled`.
class PromiseCancellationToken {
 public:
  class Source;

  /// Both give a token that is never cancelled.
  PromiseCancellationToken() = default;
  static PromiseCancellationToken None() { return {}; }

  bool IsCancellationRequested() const;
  /// Throws `CancelledError`.
  void ThrowIfCancellationRequested() const;
  /// Fulfilled on cancellation, and never rejected.
  Promise<> Canceled() const;

 private:
  Promise<> canceled_;
};

/// Cancels its token, once. Copies share it, and a new operation takes a new source.
class PromiseCancellationToken::Source {
 public:
  PromiseCancellationToken Token() const;
  void Cancel() const { canceled_.Fulfill(); }

 private:
  PromiseResolutionSource<> canceled_;
};

}  // namespace tresk
