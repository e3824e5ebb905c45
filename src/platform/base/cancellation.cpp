/*
 * Carries one cancel request from a source to whatever is registered on its token. Source and
 * tokens share one ref-counted state, which Cancel marks before it raises the callbacks; linked
 * sources and timed cancels end in that same Cancel.
 */
#include "platform/base/cancellation.h"

#include "platform/base/delay.h"

namespace tresk {

struct detail::CancellationState : RefCounted {
  void Cancel() {
    // Marked first, so a Cancel from within a callback returns here.
    if (std::exchange(requested, true)) return;
    // Keeps the state alive even if a callback lets go of the last source.
    CancellationToken token;
    token.state_ = this;
    const Event<CancellationToken> callbacks = std::move(cancelled);
    callbacks.RaiseGuarded(token);
  }

  bool requested = false;
  Event<CancellationToken> cancelled;
};

using detail::CancellationState;

bool CancellationToken::IsCancellationRequested() const { return state_ && state_->requested; }

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw TaskCancelledError(*this);
}

Subscription CancellationToken::Register(const Action<CancellationToken>& callback) const {
  if (!state_) return {};
  if (!state_->requested) return state_->cancelled.Subscribe(callback);
  callback(*this);
  return {};
}

CancellationTokenSource::CancellationTokenSource() { token_.state_ = MakeRef<CancellationState>(); }

CancellationTokenSource CancellationTokenSource::Linked(const CancellationToken& first,
                                                        const CancellationToken& second) {
  CancellationTokenSource linked;
  first.Register(linked.token_.state_, &CancellationState::Cancel);
  second.Register(linked.token_.state_, &CancellationState::Cancel);
  return linked;
}

void CancellationTokenSource::Cancel() const { token_.state_->Cancel(); }

void CancellationTokenSource::CancelAfter(TimeSpan delay) const {
  // The delay gets the same token, so an earlier Cancel ends it too.
  DelayRealTime(delay, token_).Then(token_.state_, &CancellationState::Cancel).Forget();
}

}  // namespace tresk
