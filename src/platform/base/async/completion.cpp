#include "platform/base/async/completion.h"

#include "platform/base/async/completion_state.h"
#include "platform/base/async/continuation.h"
#include "platform/base/async/wait.h"

namespace tresk::detail {

using Status = CompletionState::Status;

bool Completion::IsPending() const { return state_->status == Status::Pending; }

bool Completion::IsFulfilled() const { return state_->status == Status::Fulfilled; }

bool Completion::IsRejected() const { return state_->status == Status::Rejected; }

const ErrorPtr& Completion::Reason() const { return state_->reason; }

const Boxed& Completion::BoxedValue() const { return state_->value; }

const Ref<BlockRunner>& Completion::Runner() const { return state_->runner; }

Completer::Completer(Ref<BlockRunner> runner) {
  Attach(MakeRef<CompletionState>());
  state_->runner = std::move(runner);
}

Completer::Completer(const Completer& other) { Attach(other.state_); }

Completer::Completer(Completer&& other) noexcept { Attach(other.Attach(nullptr)); }

// The former result goes with `other`, whose destructor may abandon it once this object is whole.
Completer& Completer::operator=(Completer other) noexcept {
  other.Attach(Attach(other.Attach(nullptr)));
  return *this;
}

Completer::~Completer() {
  const Ref<CompletionState> state = Attach(nullptr);
  if (state && state->status == Status::Pending && state->IsOver()) Wait::Release(state);
}

Ref<CompletionState> Completer::Attach(Ref<CompletionState> state) {
  if (state_) state_->completers.erase(this);
  if (state) state->completers.insert(this);
  return std::exchange(state_, std::move(state));
}

bool Completer::Fulfill(Boxed value) const {
  if (!state_ || state_->IsOver()) return false;
  state_->status = Status::Fulfilled;
  state_->value = std::move(value);
  Wait::Release(state_);
  return true;
}

bool Completer::Reject(ErrorPtr reason) const {
  if (!state_ || state_->IsOver()) return false;
  state_->status = Status::Rejected;
  state_->reason = std::move(reason);
  Wait::Release(state_);
  return true;
}

bool Completer::SettleLike(const Completion& settled) const {
  return settled.IsFulfilled() ? Fulfill(settled.BoxedValue()) : Reject(settled.Reason());
}

void Completer::Follow(const Completion& other) const {
  Observe(other, *this,
          [](const Completion& settled, const Completer& next) { next.SettleLike(settled); });
}

Completion MakeFulfilled(Boxed value, Ref<BlockRunner> runner) {
  const Completer completer(std::move(runner));
  completer.Fulfill(std::move(value));
  return completer.Result();
}

Completion MakeRejected(ErrorPtr reason, Ref<BlockRunner> runner) {
  const Completer completer(std::move(runner));
  completer.Reject(std::move(reason));
  return completer.Result();
}

Completion MakeFollower(const Completion& source, Ref<BlockRunner> runner) {
  if (!source) return {};
  const Completer completer(std::move(runner));
  completer.Follow(source);
  return completer.Result();
}

}  // namespace tresk::detail
