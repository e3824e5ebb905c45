#pragma once

#include "platform/base/errors.h"
#include "platform/base/event.h"
#include "platform/base/ref.h"
#include "platform/base/time_span.h"

namespace tresk {

namespace detail {
struct CancellationState;
}

/// Tells an operation that its result is no longer wanted. Nothing is stopped by force: the
/// operation checks the token, or hands it to what it waits for. `{}` is never cancelled.
class CancellationToken {
 public:
  CancellationToken() = default;

  bool IsCancellationRequested() const;
  bool CanBeCancelled() const { return static_cast<bool>(state_); }
  /// Throws `TaskCancelledError`.
  void ThrowIfCancellationRequested() const;

  /// Calls back when the token is cancelled; at once if it already is. The callback takes the
  /// token, or nothing.
  Subscription Register(const Action<CancellationToken>& callback) const;
  template <class O, class F>
  Subscription Register(O&& owner, F callback) const {
    return Register(Action<CancellationToken>(owner, std::move(callback)));
  }

  /// Tokens are equal when they come from the same source.
  bool operator==(const CancellationToken& other) const { return state_ == other.state_; }

 private:
  friend class CancellationTokenSource;
  friend struct detail::CancellationState;

  Ref<detail::CancellationState> state_;
};

/// Cancels a token, once. Copies share it, and a new operation takes a new source.
class CancellationTokenSource {
 public:
  CancellationTokenSource();

  /// A source that is also cancelled when either of the tokens is.
  static CancellationTokenSource Linked(const CancellationToken& first,
                                        const CancellationToken& second = {});

  CancellationToken Token() const { return token_; }
  bool IsCancellationRequested() const { return token_.IsCancellationRequested(); }

  /// The callbacks run, and the waits that were given the token end, before this returns.
  void Cancel() const;
  /// Cancels after a span of real time.
  void CancelAfter(TimeSpan delay) const;

 private:
  CancellationToken token_;
};

/// A cancellation that knows which token, if any, caused it.
class TaskCancelledError : public CancelledError {
 public:
  explicit TaskCancelledError(CancellationToken token = {}) : token_(std::move(token)) {}

  const CancellationToken& Token() const { return token_; }

 private:
  CancellationToken token_;
};

}  // namespace tresk
