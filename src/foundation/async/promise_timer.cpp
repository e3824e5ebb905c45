/*
 * Keeps a list of pending waits, each with a predicate, a start time and a promise. Update moves
 * the timer's time on and checks the waits in order; a check calls the predicate and settles the
 * promise when it returns true or throws, and the wait is then removed. WaitFor and WaitWhile are
 * both expressed through WaitUntil.
 */
#include "foundation/async/promise_timer.h"

#include "foundation/async/promise_cancellation_token.h"
#include "platform/base/async/wait.h"

namespace tresk {

Promise<> IPromiseTimer::Timeout(const Promise<>& src, TimeSpan timeout) {
  const PromiseCancellationToken::Source expiry;
  const PromiseCancellationToken token = expiry.Token();
  WaitFor(static_cast<float>(timeout.TotalSeconds())).Then(kNoOwner, [expiry] { expiry.Cancel(); });
  // The token tells which side won: it is cancelled only by the timer. If src settles first, the
  // timer's wait still runs to its end, without effect on the result.
  return Promise<>::Any({src, token.Canceled()}).Then(kNoOwner, [token] {
    token.ThrowIfCancellationRequested();
  });
}

/// A wait of the predicate's owner, so that a hard reset takes it off the timer.
class PromiseTimer::PredicateWait final : public detail::Wait {
 public:
  PredicateWait(PromiseTimer& timer, Predicate predicate)
      : Wait(predicate.GetOwner()),
        timer_(timer),
        predicate_(std::move(predicate)),
        timeStarted_(timer.curTime_) {
    Suspend();
  }

  Promise<> GetPromise() const { return pendingPromise_.Promise(); }

  /// One check; true when the wait is over.
  bool Check() {
    Resume();
    return GetPromise().State() != PromiseState::Pending;
  }

 private:
  void Resume() override {
    const auto elapsed = static_cast<float>(timer_.curTime_ - timeStarted_);
    // The old elapsed time is read before the assignment replaces it. For a wait begun at 10,
    // checks at 10.5 and 10.75 give elapsed 0.5 and 0.75, and deltas 0.5 and 0.25.
    timeData_ = {.elapsedTime = elapsed, .deltaTime = elapsed - timeData_.elapsedTime};
    Optional<ErrorPtr> failure;
    try {
      if (!predicate_.CallEvenIfDestroyed(timeData_)) return;
    } catch (...) {
      failure = GetOwner().CaughtError();
    }
    failure ? pendingPromise_.Reject(*failure) : pendingPromise_.Fulfill();
  }

  void Drop() override {
    // This destroys the wait itself, so nothing may use its members afterwards.
    timer_.Remove(std::ranges::find(timer_.waiting_, this, [](auto& wait) { return &wait; }));
  }

  PromiseTimer& timer_;
  Predicate predicate_;
  double timeStarted_;
  PromiseResolutionSource<> pendingPromise_;
  TimeData timeData_;
};

PromiseTimer::PromiseTimer() = default;

PromiseTimer::~PromiseTimer() {
  while (!waiting_.empty()) Remove(waiting_.begin());
}

Promise<> PromiseTimer::WaitFor(float seconds) {
  return WaitUntil(kNoOwner, [seconds](TimeData time) { return time.elapsedTime >= seconds; });
}

Promise<> PromiseTimer::WaitUntil(Predicate predicate) {
  return waiting_.emplace_back(*this, std::move(predicate)).GetPromise();
}

Promise<> PromiseTimer::WaitWhile(Predicate predicate) {
  return WaitUntil(predicate.GetOwner(),
                   [predicate](TimeData time) { return !predicate.CallEvenIfDestroyed(time); });
}

void PromiseTimer::Update(float deltaTime) {
  // Code run by a check may release the last other reference to the timer, and the loop still
  // needs the list.
  const Ref<PromiseTimer> alive(this);
  curTime_ += deltaTime;
  for (auto wait = waiting_.begin(); wait != waiting_.end();) {
    // The next position is read after the check, so a wait added by the last one is still reached.
    wait = wait->Check() ? Remove(wait) : std::next(wait);
  }
}

// Unlinked before it is destroyed, because releasing its owner may run code that makes new waits.
PromiseTimer::Waits::iterator PromiseTimer::Remove(Waits::iterator wait) {
  // Taken before the splice, after which the iterator belongs to the other list.
  const auto next = std::next(wait);
  Waits removed;
  removed.splice(removed.end(), waiting_, wait);
  return next;
}

}  // namespace tresk
