/*
 * Builds the untyped halves of the task helpers on completions. Each makes a result of its own and
 * settles it from callbacks on its sources, so no thread blocks here.
 */
#include "platform/base/task.h"

namespace tresk::detail {

Completion FinallyOnce(const Completion& source, const Action<>& block) {
  return Chain(source, block.GetOwner(), {.onValue = true, .onError = true},
               [block](const Completion& settled, const Completer& next) {
                 // Runs before the settling, so an error thrown here is the outcome instead of the
                 // source's.
                 block.CallEvenIfDestroyed();
                 next.SettleLike(settled);
               });
}

const Completion& RequireSettled(const Completion& completion) {
  if (completion.IsPending()) throw InvalidOperationError("The task has not completed yet.");
  return completion;
}

Task<> WhenAllOf(const List<Completion>& operations) {
  struct Progress {
    List<Completion> operations;
    int pending;
  };
  if (operations.IsEmpty()) return Task<>::Completed();
  const auto progress = std::make_shared<Progress>(Progress{operations, operations.Count()});
  const Completer all;
  for (const Completion& operation : operations) {
    Observe(operation, all, [progress](const Completion&, const Completer& next) {
      // Three operations count down 3, 2, 1, 0, and only the last to end gets past this line.
      if (--progress->pending > 0) return;
      // First in the list, not in time: if the third fails before the first does, the first one's
      // reason is still given.
      const auto failed = progress->operations.Find(&Completion::IsRejected);
      failed ? next.Reject(failed->Reason()) : next.Fulfill();
    });
  }
  return Task<>(all.Result());
}

Task<int> WhenAnyOf(const List<Completion>& operations) {
  if (operations.IsEmpty()) throw ArgumentError("There is nothing to wait for.", "tasks");
  const Completer any;
  for (int index = 0; index < operations.Count(); ++index) {
    Observe(operations[index], any, [index](const Completion&, const Completer& next) {
      // Every operation that ends tries this, but the first outcome stands.
      next.Fulfill(MakeBox<int>(index));
    });
  }
  return Task<int>(any.Result());
}

Completion CancellableBy(const Completion& operation, const CancellationToken& token) {
  // An operation that has already ended keeps its outcome, even if the token is cancelled by now.
  if (!token.CanBeCancelled() || !operation.IsPending()) return MakeFollower(operation);
  const Completer result;
  // The token holds a completer too, so an abandoned operation can still be cancelled.
  const Subscription registration = token.Register(kNoOwner, [result](CancellationToken cancelled) {
    result.Reject(TaskCancelledError(std::move(cancelled)));
  });
  Observe(operation, result, [registration](const Completion& settled, const Completer& next) {
    // The race is over, so the token need not call back any more.
    registration.Cancel();
    next.SettleLike(settled);
  });
  return result.Result();
}

}  // namespace tresk::detail
