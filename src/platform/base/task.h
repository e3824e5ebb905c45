#pragma once

#include <coroutine>
#include <type_traits>
#include <utility>

#include "platform/base/async/future.h"
#include "platform/base/cancellation.h"
#include "platform/base/list.h"

namespace tresk {

namespace detail {

Completion FinallyOnce(const Completion& source, const Action<>& block);
/// Throws unless the result is settled.
const Completion& RequireSettled(const Completion& completion);

}  // namespace detail

/// The result of an operation that ends later, and a coroutine type. The coroutine starts at once,
/// and whoever awaits it resumes inside the call that ends it. Copies share the result. A task that
/// nobody awaits must be given up with `Forget()`, so that its error is logged.
template <class T = void>
class [[nodiscard]] Task : public detail::Future<Task, T> {
  using Base = detail::Future<tresk::Task, T>;

 public:
  using MustBeObserved = void;
  using Base::Base;

  /// From a `Promise` of the same value; a `Task<>` also from any that has one.
  template <template <class> class Kind, class U>
    requires(std::is_same_v<U, T> || std::is_void_v<T>)
  Task(const detail::Future<Kind, U>& other) : Base(detail::MakeFollower(other.GetCompletion())) {}

  static Task Completed()
    requires std::is_void_v<T>
  {
    return Task(detail::MakeFulfilled({}));
  }
  template <class U = T>
  static Task FromResult(U&& value) {
    return Task(detail::MakeFulfilled(detail::MakeBox<T>(std::forward<U>(value))));
  }
  static Task FromError(ErrorPtr error) { return Task(detail::MakeRejected(std::move(error))); }
  static Task Cancelled(CancellationToken token = {}) {
    return FromError(TaskCancelledError(std::move(token)));
  }

  /// Ended, in whichever way.
  bool IsCompleted() const { return !this->completion_.IsPending(); }
  bool IsCompletedSuccessfully() const { return this->completion_.IsFulfilled(); }
  bool IsCancelled() const { return Error().template Is<CancelledError>(); }
  bool IsFaulted() const { return this->completion_.IsRejected() && !IsCancelled(); }
  ErrorPtr Error() const { return this->completion_.Reason(); }
  /// The value, or throws the error. It never blocks: a pending task throws too.
  T Result() const { return detail::RequireSettled(this->completion_).template ValueOrThrow<T>(); }

  /// Runs the block once, however the task ends. An error of the block replaces the outcome.
  Task Finally(const Action<>& block) const {
    return Task(detail::FinallyOnce(this->completion_, block));
  }
  template <class O, class F>
  Task Finally(O&& owner, F block) const {
    return Finally(Action<>(owner, std::move(block)));
  }

  static Ref<detail::BlockRunner> RunnerOfNew() { return {}; }
};

/// Ends a task from outside; the first outcome stands, and each setter says whether it was the
/// first. Copies share the task. When the last one goes, whoever still waits is destroyed
/// unresumed.
template <class T = void>
class TaskCompletionSource {
 public:
  Task<T> GetTask() const { return Task<T>(completer_.Result()); }

  bool TrySetResult() const
    requires std::is_void_v<T>
  {
    return completer_.Fulfill();
  }
  template <class U = T>
  bool TrySetResult(U&& value) const {
    return completer_.Fulfill(detail::MakeBox<T>(std::forward<U>(value)));
  }
  bool TrySetError(ErrorPtr error) const { return completer_.Reject(std::move(error)); }
  bool TrySetCancelled(CancellationToken token = {}) const {
    return TrySetError(TaskCancelledError(std::move(token)));
  }

 private:
  detail::Completer completer_;
};

namespace detail {

Task<> WhenAllOf(const List<Completion>& operations);
Task<int> WhenAnyOf(const List<Completion>& operations);
Completion CancellableBy(const Completion& operation, const CancellationToken& token);

}  // namespace detail

/// Ends when all have ended: with their values in order, or with the error of the first in the
/// list that failed.
template <class T>
auto WhenAll(const List<Task<T>>& tasks) {
  Task<> all = detail::WhenAllOf(tasks.Select(&Task<T>::GetCompletion));
  if constexpr (std::is_void_v<T>) {
    return all;
  } else {
    return all.Then(kNoOwner, [tasks] { return tasks.Select(&Task<T>::Result); });
  }
}
/// The same for tasks and promises of different values, which are read from them afterwards.
template <detail::IsFuture... Operations>
Task<> WhenAll(const Operations&... operations) {
  return detail::WhenAllOf({operations.GetCompletion()...});
}

/// Gives the index of the first to end, even if it failed: await that one for its outcome.
template <class T>
Task<int> WhenAny(const List<Task<T>>& tasks) {
  return detail::WhenAnyOf(tasks.Select(&Task<T>::GetCompletion));
}
template <detail::IsFuture... Operations>
Task<int> WhenAny(const Operations&... operations) {
  return detail::WhenAnyOf({operations.GetCompletion()...});
}

/// Ends like the operation, or is cancelled with the token. The operation itself runs on.
template <template <class> class Kind, class T>
Task<T> WithCancellation(const detail::Future<Kind, T>& operation, const CancellationToken& token) {
  return Task<T>(detail::CancellableBy(operation.GetCompletion(), token));
}

}  // namespace tresk

template <class T, class... Params>
struct std::coroutine_traits<tresk::Task<T>, Params...>
    : tresk::detail::CheckedCoroutine<tresk::detail::FutureFrameOf<tresk::Task, T>, Params...> {};
