#include "platform/base/async/continuation.h"

namespace tresk::detail {
namespace {

template <class F>
void RunOn(const Ref<BlockRunner>& runner, F action) {
  if (!runner) return action();
  runner->Run({kNoOwner, std::move(action)});
}

}  // namespace

void Continuation::Start(Continuation* made, const Completion& source, Trigger trigger,
                         Completer next) {
  std::unique_ptr<Continuation> continuation(made);
  if (!source) ThrowNullReference();
  made->source_ = source;
  made->trigger_ = trigger;
  made->next_ = std::move(next);
  continuation.release()->SuspendOn(source);
}

Completion Continuation::Chain(Continuation* made, const Completion& source, Trigger trigger) {
  Completer next(source ? source.Runner() : nullptr);
  Completion result = next.Result();
  Start(made, source, trigger, std::move(next));
  return result;
}

void Continuation::Resume() {
  const std::shared_ptr<Continuation> self(this);
  if (!(source_.IsFulfilled() ? trigger_.onValue : trigger_.onError)) {
    next_->SettleLike(source_);
  } else if (trigger_.direct) {
    RunGuarded();
  } else if (trigger_.accepts) {
    RunOn(source_.Runner(), [self] { self->RunIfAccepted(self); });
  } else {
    RunOn(source_.Runner(), [self] { self->RunGuarded(); });
  }
}

void Continuation::Drop() { delete this; }

void Continuation::RunIfAccepted(std::shared_ptr<Continuation> self) {
  if (trigger_.accepts(source_.Reason())) {
    RunOn(source_.Runner(), [self] { self->RunGuarded(); });
  } else {
    next_->SettleLike(source_);
  }
}

void Continuation::RunGuarded() {
  if (GetOwner().IsFreed()) return;
  ErrorPtr thrown;
  try {
    return Run(source_, *next_);
  } catch (...) {
    thrown = GetOwner().CaughtError();
  }
  next_->Reject(std::move(thrown));
}

}  // namespace tresk::detail
