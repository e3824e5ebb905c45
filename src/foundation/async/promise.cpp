/*
 * Builds new completions out of others: all or the first of a list, a sequence, a race, a final
 * block and repeated attempts. Chain makes a completion that depends on an earlier one, while
 * Observe lets several feed one Completer, whose first outcome stands. Parallel calls its
 * factories at once, but Sequence and Retry make each call wait for an earlier outcome.
 */
#include "foundation/async/promise.h"

#include <memory>

namespace tresk::detail {
namespace {

/// Counts operations that run side by side, and is fulfilled with the last of them.
class Countdown {
 public:
  explicit Countdown(int count) : outstanding_(std::make_shared<int>(count)) {
    // With no items no step would ever run, so an empty list is fulfilled here.
    if (count == 0) completer_.Fulfill();
  }

  /// Adds the operation that `get` gives for each item. One that throws ends the adding.
  template <class T, class F>
  Completion Of(const List<T>& items, F get) const {
    try {
      // The full count is set before the first item is added, so items that are already settled
      // cannot fulfil the result early: three of them take it to 2, 1 and 0.
      for (const T& item : items) Observe(get(item), completer_, Step{outstanding_});
    } catch (...) {
      completer_.Reject(ErrorPtr::Current());
    }
    return completer_.Result();
  }

 private:
  struct Step {
    void operator()(const Completion& settled, const Completer& next) const {
      if (settled.IsRejected()) next.Reject(settled.Reason());
      // A rejected operation counts down too. If it is the last, this changes nothing, because its
      // rejection came first.
      if (--*outstanding == 0) next.Fulfill();
    }

    // Shared, because the operations may still be pending when the Countdown is gone.
    std::shared_ptr<int> outstanding;
  };

  Completer completer_ = NewPromise();
  std::shared_ptr<int> outstanding_;
};

/// Starts `action` once `before` is fulfilled, keeping its owner alive until then.
template <class F>
Completion After(const Completion& before, const Owner& owner, F action) {
  return Chain(before, owner, {.onValue = true},
               [action](const Completion&, const Completer& next) { next.Follow(action()); });
}

Completion AlreadyFulfilled() { return Promise<>::Fulfilled().GetCompletion(); }

Completion RetryInner(const Func<Completion()>& action, int attempts, const RetryDelay& delay) {
  const Completion attempt = action.CallEvenIfDestroyed();
  // The last attempt is returned as it is, with no pause after it. Starting from 3 attempts, the
  // pauses are asked for with 2 and then 1 left, and the third outcome is final.
  if (attempts < 2) return attempt;
  const auto tryAgain = [=](const Completion& failed, const Completer& next) {
    const Promise<> pause = delay.CallEvenIfDestroyed(attempts - 1, failed.Reason());
    next.Follow(After(pause.GetCompletion(), action.GetOwner(),
                      [=] { return RetryInner(action, attempts - 1, delay); }));
  };
  return Chain(attempt, action.GetOwner(), {.onError = true}, tryAgain);
}

}  // namespace

Action<ErrorPtr> MakeReject(const Completer& completer) {
  return {kNoOwner, [completer](ErrorPtr error) { completer.Reject(std::move(error)); }};
}

Completer NewPromise(const Ref<PromiseCallbackRunner>& runner) {
  return Completer(PromiseCallbackRunner::ForNewPromise(runner));
}

Completion RejectedWithCurrentError() {
  return Promise<>::Rejected(ErrorPtr::Current()).GetCompletion();
}

Completion FinallyOnEachPath(const Completion& source, const Action<>& block) {
  const auto run = [block](const Completion& settled, const Completer& next) {
    block.CallEvenIfDestroyed();
    next.SettleLike(settled);
  };
  const Completion afterValue = Chain(source, block.GetOwner(), {.onValue = true}, run);
  // Chained on afterValue, not on source, so that a fulfilment already handled above passes by and
  // only a rejection runs the block here.
  return Chain(afterValue, block.GetOwner(), {.onError = true}, run);
}

Completion RaceAgainst(const Completion& source, const Completion& timeout) {
  const Completer race = NewPromise();
  race.Follow(source);
  Observe(timeout, race, [](const Completion& elapsed, const Completer& next) {
    next.Reject(elapsed.IsFulfilled() ? CancelledByTimeoutError() : elapsed.Reason());
  });
  return race.Result();
}

const Completion& RequireFulfilled(const Completion& completion) {
  if (completion.IsPending()) throw InvalidOperationError("cannot get result of pending promise.");
  if (completion.IsRejected()) {
    throw InvalidOperationError("promise has been rejected", completion.Reason());
  }
  return completion;
}

Completion AllOf(const List<Completion>& promises) {
  return Countdown(promises.Count()).Of(promises, std::identity());
}

Completion AnyOf(const List<Completion>& promises) {
  const Completer any = NewPromise();
  try {
    for (int index = 0; index < promises.Count(); ++index) {
      // The index is boxed as an int, the type with which Any reads it back to pick the winner. An
      // empty list attaches nothing, so its result stays pending.
      Observe(promises[index], any, [index](const Completion& settled, const Completer& next) {
        settled.IsFulfilled() ? next.Fulfill(MakeBox<int>(index)) : next.Reject(settled.Reason());
      });
    }
  } catch (...) {
    any.Reject(ErrorPtr::Current());
  }
  return any.Result();
}

Completion Retry(const Func<Completion()>& action, int attempts, const RetryDelay& retryDelay) {
  // Bad arguments give a rejected promise instead of a throw, and the action is then never called.
  const Promise<> checked = Promise<>::Validate([&] {
    if (action.IsEmpty()) throw ArgumentNullError("action");
    if (attempts <= 0) throw ArgumentError("must be greter than 0", "attempts");
  });
  const RetryDelay delay =
      retryDelay.IsEmpty() ? [] { return Promise<>::Fulfilled(); } : retryDelay;
  return After(checked.GetCompletion(), action.GetOwner(),
               [=] { return RetryInner(action, attempts, delay); });
}

Promise<> PromiseCombinators::Sequence(const List<PromiseFactory>& promises) {
  Completion last = AlreadyFulfilled();
  for (const PromiseFactory& factory : promises) {
    // The whole chain is built now, with each factory copied into it. If the first of three is
    // rejected, the other two are never called.
    last = After(last, factory.GetOwner(),
                 [factory] { return factory.CallEvenIfDestroyed().GetCompletion(); });
  }
  return Promise<>(last);
}

Promise<> PromiseCombinators::Parallel(const List<PromiseFactory>& promises) {
  return Promise<>(Countdown(promises.Count()).Of(promises, [](const PromiseFactory& factory) {
    return factory.CallEvenIfDestroyed().GetCompletion();
  }));
}

}  // namespace tresk::detail
