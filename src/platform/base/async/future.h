#pragma once

#include <coroutine>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/base/async/completion.h"
#include "platform/base/async/continuation.h"
#include "platform/base/coroutine.h"

namespace tresk {
namespace detail {

/// A `Task` or a `Promise` of any value.
class AnyFuture {
 public:
  AnyFuture() = default;
  AnyFuture(std::nullptr_t) {}
  explicit AnyFuture(Completion completion) : completion_(std::move(completion)) {}

  /// False for one that was never given an operation; any other use of it throws.
  explicit operator bool() const { return static_cast<bool>(completion_); }
  bool operator==(const AnyFuture& other) const = default;

  /// Lets the operation run on unobserved, and logs its error unless that is a cancellation.
  void Forget() const;

  const Completion& GetCompletion() const { return completion_; }

 protected:
  Completion completion_;
};

template <class R>
concept IsFuture = std::is_base_of_v<AnyFuture, R>;

template <class R>
struct Unwrap : std::type_identity<R> {};
template <IsFuture R>
struct Unwrap<R> : std::type_identity<typename R::ValueType> {};

/// The value that comes of a block's result: the result itself, or that of the future it is.
template <class R>
using Unwrapped = typename Unwrap<std::remove_cvref_t<R>>::type;

/// Settles `next`, a result of `T`, from what `block(args...)` returns.
template <class T, class F, class... Args>
void SettleFrom(const Completer& next, F& block, Args&... args) {
  using Returned = std::remove_cvref_t<decltype(CallOffering(block, args...))>;
  if constexpr (IsFuture<Returned>) {
    static_assert(std::is_void_v<T> || std::is_same_v<Unwrapped<Returned>, T>,
                  "The block must give the same type of value as the source");
    next.Follow(CallOffering(block, args...).GetCompletion());
  } else if constexpr (std::is_void_v<T>) {
    CallOffering(block, args...);
    next.Fulfill();
  } else {
    next.Fulfill(MakeBox<T>(CallOffering(block, args...)));
  }
}

template <class F, class T>
struct ThenResult {
  using type = Unwrapped<decltype(CallOffering(std::declval<F&>(), std::declval<const T&>()))>;
};
template <class F>
struct ThenResult<F, void> {
  using type = Unwrapped<decltype(std::declval<F&>()())>;
};

/// What a `Catch` block is handed: the `ErrorPtr`, unless it asks for the error object.
template <class E, class F>
decltype(auto) CatchArgument(const ErrorPtr& error) {
  if constexpr (!std::is_void_v<E>) {
    return static_cast<E&>(*error);
  } else if constexpr (CallableWith<F, const ErrorPtr&>) {
    return (error);
  } else {
    return *error;
  }
}

template <class E>
bool IsErrorOf(const ErrorPtr& error) {
  return error.Is<E>();
}

struct AwaiterBase {
  bool await_ready() const { return !awaited.IsPending(); }
  template <class Frame>
  void await_suspend(std::coroutine_handle<Frame> coroutine) const {
    coroutine.promise().Await(coroutine, awaited);
  }

  Completion awaited;
};

template <class T>
struct Awaiter : AwaiterBase {
  T await_resume() const { return awaited.ValueOrThrow<T>(); }
};

/// What `Task<T>` and `Promise<T>` share; `Kind` is which of them.
template <template <class> class Kind, class T>
class Future : public AnyFuture {
 public:
  using ValueType = T;
  using AnyFuture::AnyFuture;

  /// Runs a lambda or a method after a success, at once if that is past, and keeps its owner alive
  /// until then. It takes the value or nothing, and returns nothing, a value, a `Task` or a
  /// `Promise`. The result settles with that, or with an error of the source or of the block.
  template <class O, class F>
  auto Then(O&& owner, F callable) const {
    auto block = Bind(owner, std::move(callable));
    using U = typename ThenResult<decltype(block), T>::type;
    auto run = [block = std::move(block)]([[maybe_unused]] const Completion& settled,
                                          const Completer& next) mutable {
      if constexpr (std::is_void_v<T>) {
        SettleFrom<U>(next, block);
      } else {
        SettleFrom<U>(next, block, std::as_const(settled.Value<T>()));
      }
    };
    return Kind<U>(Chain(completion_, owner, {.onValue = true}, std::move(run)));
  }
  template <class F>
  auto Then(F block) const {
    RequireSelfContained<F>();
    return Then(kNoOwner, std::move(block));
  }

  /// Like `Then`, for a failure. The block takes `const ErrorPtr&` or nothing; for `Catch<E>` it
  /// takes `const E&`, and other errors pass by. If it gives no value, neither does the result.
  template <class E = void, class O, class F>
  auto Catch(O&& owner, F callable) const {
    auto block = Bind(owner, std::move(callable));
    using Block = decltype(block);
    using Given = Unwrapped<decltype(CallOffering(block, CatchArgument<E, Block>(ErrorPtr())))>;
    using U = std::conditional_t<std::is_void_v<Given>, void, T>;
    auto run = [block = std::move(block)](const Completion& settled,
                                          const Completer& next) mutable {
      SettleFrom<U>(next, block, CatchArgument<E, Block>(settled.Reason()));
    };
    Trigger trigger{.onError = true};
    if constexpr (!std::is_void_v<E>) trigger.accepts = IsErrorOf<E>;
    return Kind<U>(Chain(completion_, owner, trigger, std::move(run)));
  }
  template <class E = void, class F>
  auto Catch(F block) const {
    RequireSelfContained<F>();
    return Catch<E>(kNoOwner, std::move(block));
  }

  Awaiter<T> operator co_await() const { return {completion_}; }
};

/// The promise type of a coroutine that starts at once and has a result. That is settled last,
/// when the coroutine's variables are gone.
class FutureFrame : public CoroutineFrame {
 public:
  using CoroutineFrame::CoroutineFrame;

  std::suspend_never initial_suspend() const noexcept { return {}; }
  std::suspend_never final_suspend() noexcept;
  void unhandled_exception();

 protected:
  Completion Begin(Ref<BlockRunner> runner);

  Boxed value_;

 private:
  std::optional<Completer> completer_;
  std::optional<ErrorPtr> failure_;
};

template <template <class> class Kind, class T>
struct FutureFrameOf : FutureFrame {
  using FutureFrame::FutureFrame;
  Kind<T> get_return_object() { return Kind<T>(Begin(Kind<T>::RunnerOfNew())); }
  void return_value(T value) { value_ = MakeBox<T>(std::move(value)); }
};

template <template <class> class Kind>
struct FutureFrameOf<Kind, void> : FutureFrame {
  using FutureFrame::FutureFrame;
  Kind<void> get_return_object() { return Kind<void>(Begin(Kind<void>::RunnerOfNew())); }
  void return_void() const {}
};

}  // namespace detail

/// How an operation ended, as `co_await Settled(operation)` tells it. It tests true for a success.
template <class T = void>
class Outcome {
 public:
  explicit Outcome(detail::Completion settled) : settled_(std::move(settled)) {}

  explicit operator bool() const { return settled_.IsFulfilled(); }
  /// A failure throws its error.
  T Value() const { return settled_.ValueOrThrow<T>(); }
  /// Empty for a success, and for a rejection without an error.
  ErrorPtr Error() const { return settled_.Reason(); }

 private:
  detail::Completion settled_;
};

/// Awaits a `Task` or a `Promise` without throwing, for a failure path that must itself wait:
/// `co_await` is not allowed inside a `catch`.
template <template <class> class Kind, class T>
auto Settled(const detail::Future<Kind, T>& operation) {
  struct Awaiter : detail::AwaiterBase {
    Outcome<T> await_resume() const { return Outcome<T>(awaited); }
  };
  return Awaiter{{operation.GetCompletion()}};
}

}  // namespace tresk
