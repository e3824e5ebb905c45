#pragma once

#include <coroutine>
#include <type_traits>
#include <utility>

#include "foundation/async/promise_callback_runner.h"
#include "platform/base/action.h"
#include "platform/base/async/future.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"

namespace tresk {

enum class PromiseState { Pending, Fulfilled, Rejected };

template <class T = void>
class Promise;

/// Starts an operation: `{this, &Panel::Hide}` or `{this, [this] { return ...; }}`.
using PromiseFactory = Func<Promise<>()>;

namespace detail {

template <class T>
struct ResolveOf : std::type_identity<Action<T>> {};
template <>
struct ResolveOf<void> : std::type_identity<Action<>> {};

template <class T>
typename ResolveOf<T>::type MakeResolve(const Completer& completer) {
  if constexpr (std::is_void_v<T>) {
    return {kNoOwner, [completer] { completer.Fulfill(); }};
  } else {
    return {kNoOwner, [completer](T value) { completer.Fulfill(MakeBox<T>(std::move(value))); }};
  }
}
Action<ErrorPtr> MakeReject(const Completer& completer);

Completer NewPromise(const Ref<PromiseCallbackRunner>& runner = {});
Completion RejectedWithCurrentError();
Completion FinallyOnEachPath(const Completion& source, const Action<>& block);
Completion RaceAgainst(const Completion& source, const Completion& timeout);
const Completion& RequireFulfilled(const Completion& completion);

Completion AllOf(const List<Completion>& promises);
/// Its value is the index of the winner.
Completion AnyOf(const List<Completion>& promises);

using RetryDelay = Func<Promise<>(int attemptsLeft, const ErrorPtr& error)>;
Completion Retry(const Func<Completion()>& action, int attempts, const RetryDelay& retryDelay);

/// The operations that combine promises, called as `Promise<>::All(...)`. None of them throws, and
/// none stops an operation whose outcome it no longer needs.
class PromiseCombinators {
 public:
  /// Starts each operation when the one before is fulfilled. The first rejection ends it all.
  static Promise<> Sequence(const List<PromiseFactory>& promises);
  /// Starts them all now. The first rejection rejects the result.
  static Promise<> Parallel(const List<PromiseFactory>& promises);

  /// The values in the order of the list, or the first rejection.
  template <class T = void>
  static auto All(const List<Promise<T>>& promises) {
    const Completion all = AllOf(promises.Select(&AnyFuture::GetCompletion));
    if constexpr (std::is_void_v<T>) {
      return Promise<T>(all);
    } else {
      return Promise<List<T>>(Chain(
          all, kNoOwner, {.onValue = true}, [promises](const Completion&, const Completer& next) {
            next.Fulfill(MakeBox<List<T>>(promises.Select(&Promise<T>::Result)));
          }));
    }
  }
  /// For promises of different values, which are read afterwards with `Result()`.
  template <IsFuture... Promises, class Void = void>
  static Promise<Void> All(const Promises&... promises) {
    return Promise<Void>(AllOf({promises.GetCompletion()...}));
  }

  /// A race: the first promise to settle, or its rejection.
  template <class T = void>
  static Promise<Promise<T>> Any(const List<Promise<T>>& promises) {
    return Promise<Promise<T>>(Chain(AnyOf(promises.Select(&AnyFuture::GetCompletion)), kNoOwner,
                                     {.onValue = true, .direct = true},
                                     [promises](const Completion& winner, const Completer& next) {
                                       next.Fulfill(
                                           MakeBox<Promise<T>>(promises[winner.Value<int>()]));
                                     }));
  }

  /// Calls `action` now; the promise holds its result, or what it threw.
  template <class F, class T = std::remove_cvref_t<std::invoke_result_t<F&>>>
  static Promise<T> Validate(F action) {
    static_assert(!IsFuture<T>, "Use Do for a block that returns a promise");
    return Do([&] {
      const Completer completer = NewPromise();
      SettleFrom<T>(completer, action);
      return Promise<T>(completer.Result());
    });
  }

  /// Calls `block` now and returns its promise, or a rejected one if it throws.
  template <class F, class T = Unwrapped<std::invoke_result_t<F&>>>
  static Promise<T> Do(F block) {
    try {
      return block();
    } catch (...) {
      return Promise<T>(RejectedWithCurrentError());
    }
  }

  /// Calls `action` up to `attempts` times, until its promise is fulfilled. After each failure but
  /// the last comes `between`: either `(const ErrorPtr&)`, to be told, or `(int attemptsLeft, const
  /// ErrorPtr&)`, returning a promise to wait for. If that fails, or anything throws, retrying
  /// ends.
  template <class O, class F, class Between = std::nullptr_t>
  static auto Retry(O&& owner, F action, int attempts, Between between = nullptr) {
    auto start = Bind(owner, std::move(action));
    using Result = Promise<Unwrapped<decltype(start())>>;
    Func<Completion()> attempt;
    if (IsGiven(start)) attempt = {owner, [start]() mutable { return start().GetCompletion(); }};
    return Result(detail::Retry(attempt, attempts, AsRetryDelay<void>(owner, std::move(between))));
  }

 private:
  template <class F>
  static bool IsGiven([[maybe_unused]] const F& callback) {
    if constexpr (requires { typename F::OwnerBound; }) return static_cast<bool>(callback);
    return true;
  }

  template <class Void, class O, class F>
  static RetryDelay AsRetryDelay([[maybe_unused]] O& owner, [[maybe_unused]] F between) {
    if constexpr (std::is_null_pointer_v<F>) {
      return {};
    } else {
      if (!IsGiven(between)) return {};
      auto bound = Bind(owner, std::move(between));
      return {owner, [bound](int attemptsLeft, const ErrorPtr& error) mutable -> Promise<Void> {
                if constexpr (std::is_invocable_v<decltype(bound)&, int, const ErrorPtr&>) {
                  return bound(attemptsLeft, error);
                } else {
                  CallOffering(bound, error);
                  return Promise<Void>::Fulfilled();
                }
              }};
    }
  }
};

}  // namespace detail

/// The result of an operation that ends later: pending, then fulfilled or rejected for good. It is
/// a coroutine type too, and the way to write a chain of steps; `Then` and `Catch` are described in
/// `detail::Future`. Whatever waits runs inside the call that settles it. Copies share the result.
/// A rejection that nobody observes is not reported: end a chain with `Forget()` to have it logged.
template <class T>
class Promise : public detail::Future<Promise, T>, public detail::PromiseCombinators {
  using Base = detail::Future<tresk::Promise, T>;

 public:
  using Resolve = typename detail::ResolveOf<T>::type;
  using Reject = Action<ErrorPtr>;

  using Base::Base;

  /// Calls `resolver(resolve, reject)` now; it may keep the two for later. What it throws rejects.
  template <class F>
    requires std::is_invocable_v<F&, Resolve, Reject>
  explicit Promise(F resolver, const Ref<PromiseCallbackRunner>& runner = {}) {
    const detail::Completer completer = detail::NewPromise(runner);
    this->completion_ = completer.Result();
    try {
      resolver(detail::MakeResolve<T>(completer), detail::MakeReject(completer));
    } catch (...) {
      completer.Reject(ErrorPtr::Current());
    }
  }

  /// From a `Task` of the same value; a `Promise<>` also from any that has one.
  template <template <class> class Kind, class U>
    requires(std::is_same_v<U, T> || std::is_void_v<T>)
  Promise(const detail::Future<Kind, U>& other)
      : Base(detail::MakeFollower(other.GetCompletion(),
                                  other && std::is_same_v<Kind<U>, tresk::Promise<U>>
                                      ? other.GetCompletion().Runner()
                                      : RunnerOfNew())) {}

  static Promise Fulfilled(const Ref<PromiseCallbackRunner>& runner = {})
    requires std::is_void_v<T>
  {
    return Promise(detail::MakeFulfilled({}, PromiseCallbackRunner::ForNewPromise(runner)));
  }
  template <class U = T>
    requires(!std::is_void_v<T>)
  static Promise Fulfilled(U&& value, const Ref<PromiseCallbackRunner>& runner = {}) {
    return Promise(detail::MakeFulfilled(detail::MakeBox<T>(std::forward<U>(value)),
                                         PromiseCallbackRunner::ForNewPromise(runner)));
  }
  static Promise Rejected(ErrorPtr error, const Ref<PromiseCallbackRunner>& runner = {}) {
    return Promise(
        detail::MakeRejected(std::move(error), PromiseCallbackRunner::ForNewPromise(runner)));
  }

  PromiseState State() const {
    if (this->completion_.IsPending()) return PromiseState::Pending;
    return this->completion_.IsFulfilled() ? PromiseState::Fulfilled : PromiseState::Rejected;
  }
  ErrorPtr RejectedReason() const { return this->completion_.Reason(); }

  /// Runs the block however the promise settles, and passes the outcome on. A block that throws
  /// after a fulfilment runs a second time, for the rejection that it caused.
  Promise Finally(const Action<>& block) const {
    return Promise(detail::FinallyOnEachPath(this->completion_, block));
  }
  template <class O, class F>
  Promise Finally(O&& owner, F block) const {
    return Finally(Action<>(owner, std::move(block)));
  }

  /// Rejected with `CancelledByTimeoutError` if `timeout` is fulfilled first.
  Promise Timeout(const detail::AnyFuture& timeout) const {
    return Promise(detail::RaceAgainst(this->completion_, timeout.GetCompletion()));
  }

  // Queries.

  /// The value of a promise that is known to be fulfilled; otherwise `InvalidOperationError`.
  T Result() const {
    return detail::RequireFulfilled(this->completion_).template ValueOrThrow<T>();
  }
  T ResultOrDefault() const { return this->completion_.IsFulfilled() ? Result() : T(); }
  auto ResultOrVDefault() const {
    return this->completion_.IsFulfilled() ? Optional<T>(Result()) : Optional<T>();
  }

  template <class O, class F>
  auto Select(O&& owner, F selector) const {
    return this->Then(owner, std::move(selector));
  }

  /// Waits for the promise that `selector` makes of the value, and combines the two values.
  template <class O, class F, class G>
  auto SelectMany(O&& owner, F selector, G resultSelector) const {
    return this->Then(owner, [owner = Owner(owner), selector, resultSelector](const auto& first) {
      return selector(first).Then(owner, [first, resultSelector](const auto& second) {
        return resultSelector(first, second);
      });
    });
  }

  /// Rejected with `CancelledError` if the predicate refuses the value.
  template <class O, class F>
  Promise Where(O&& owner, F predicate) const {
    return this->Then(owner, [source = *this, predicate](const auto&... value) {
      if (!detail::CallOffering(predicate, value...)) throw CancelledError();
      return source;
    });
  }

  /// For a promise of a `Ref` or `Handle`: `OfType<Derived>()`. An object of another type rejects
  /// with `InvalidCastError`, and none stays none.
  template <class U>
  auto OfType() const {
    return this->Then([](const auto& value) { return value.template Cast<U>(); });
  }

  static Ref<detail::BlockRunner> RunnerOfNew() { return PromiseCallbackRunner::ForNewPromise(); }
};

/// Settles a promise from outside; the first outcome stands. Copies share the promise. When the
/// last one goes, whoever still waits is destroyed unresumed, so assign a new one to start over.
template <class T = void>
class PromiseResolutionSource {
 public:
  tresk::Promise<T> Promise() const { return tresk::Promise<T>(completer_.Result()); }

  void Fulfill() const
    requires std::is_void_v<T>
  {
    completer_.Fulfill();
  }
  template <class U = T>
  void Fulfill(U&& value) const {
    completer_.Fulfill(detail::MakeBox<T>(std::forward<U>(value)));
  }
  void Reject(ErrorPtr error) const { completer_.Reject(std::move(error)); }

 private:
  detail::Completer completer_ = detail::NewPromise();
};

/// Runs `asyncAction` for each item in turn, each after the promise of the one before is fulfilled.
template <class Range, class O, class F>
Promise<> ForEachAsync(const Range& source, O&& owner, F asyncAction) {
  const auto action = detail::Bind(owner, std::move(asyncAction));
  List<PromiseFactory> steps;
  for (const auto& item : source) steps.Add({owner, [action, item] { return action(item); }});
  return Promise<>::Sequence(steps);
}

}  // namespace tresk

template <class T, class... Params>
struct std::coroutine_traits<tresk::Promise<T>, Params...>
    : tresk::detail::CheckedCoroutine<tresk::detail::FutureFrameOf<tresk::Promise, T>, Params...> {
};
