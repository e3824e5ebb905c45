#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "platform/base/owner.h"
#include "platform/base/ref.h"

namespace tresk {

namespace detail {

/// Tells the methods of one owner apart; all zero for a lambda.
using MethodId = std::array<std::byte, 2 * sizeof(void*)>;

template <class F>
MethodId IdOf([[maybe_unused]] const F& callable) {
  MethodId id{};
  if constexpr (std::is_member_function_pointer_v<F> || std::is_pointer_v<F>) {
    static_assert(sizeof(F) <= sizeof(MethodId));
    std::memcpy(id.data(), &callable, sizeof(F));
  }
  return id;
}

struct Callable : RefCounted {
  Callable(Owner owner, MethodId method) : owner(std::move(owner)), method(method) {}

  Owner owner;
  MethodId method;
};

template <class R, class... Args>
struct CallableAs : Callable {
  using Callable::Callable;
  virtual R Call(Args... args) = 0;
};

/// Calls a stored callback as a `Func<R(Args...)>` does: a result that must be observed, such as a
/// `Task`'s, is let go when the callback's own returns nothing.
template <class R, class F, class... Args>
R Invoke(F& callable, Args&&... args) {
  using Result = decltype(CallOffering(callable, std::forward<Args>(args)...));
  if constexpr (!std::is_void_v<R>) {
    return CallOffering(callable, std::forward<Args>(args)...);
  } else if constexpr (requires { typename Result::MustBeObserved; }) {
    CallOffering(callable, std::forward<Args>(args)...).Forget();
  } else {
    static_cast<void>(CallOffering(callable, std::forward<Args>(args)...));
  }
}

template <class F, class R, class... Args>
struct CallableOf final : CallableAs<R, Args...> {
  CallableOf(Owner owner, MethodId method, F callable)
      : CallableAs<R, Args...>(std::move(owner), method), callable(std::move(callable)) {}

  R Call(Args... args) override { return Invoke<R>(callable, std::forward<Args>(args)...); }

  F callable;
};

/// A method of an object, called through one small function per class and method type: the
/// callbacks of one signature share this one callable type, which each file that makes one would
/// otherwise compile again for every class.
template <class R, class... Args>
struct MethodCallable final : CallableAs<R, Args...> {
  using Thunk = R (*)(void* object, const MethodId& method, Args... args);

  MethodCallable(Owner owner, MethodId method, void* object, Thunk thunk)
      : CallableAs<R, Args...>(std::move(owner), method), object(object), thunk(thunk) {}

  /// One function per signature, which the constructors of every method type call.
  [[gnu::noinline]] static Ref<Callable> Make(Owner owner, MethodId method, void* object,
                                              Thunk thunk) {
    return Adopt<Callable>(new MethodCallable(std::move(owner), method, object, thunk));
  }

  R Call(Args... args) override { return thunk(object, this->method, std::forward<Args>(args)...); }

  void* object;
  Thunk thunk;
};

template <class Object, class Method, class R, class... Args>
R CallMethod(void* object, const MethodId& id, Args... args) {
  Method method;
  std::memcpy(&method, id.data(), sizeof(Method));
  BoundMethod<Object, Method> bound{static_cast<Object*>(object), method};
  return Invoke<R>(bound, std::forward<Args>(args)...);
}

template <class F, class... Args>
concept CallableWith = requires(F& callable, Args&&... args) {
  callable(std::forward<Args>(args)...);
} || requires(F& callable) { callable(); };

}  // namespace detail

template <class Signature>
class Func;

/// A callback to store, bound to its owner: `{this, &Panel::Close}` or `{this, [this] {...}}`.
/// It does not keep the owner alive. Once the owner is destroyed it tests false, and calling it
/// does nothing (or throws `DestroyedObjectError`, if it has to return something).
template <class R, class... Args>
class Func<R(Args...)> {
 public:
  using OwnerBound = void;

  Func() = default;
  Func(std::nullptr_t) {}
  template <class O, class F>
    requires std::is_convertible_v<O&, Owner>
  Func(O&& owner, F callable) {
    const detail::MethodId method = detail::IdOf(callable);
    if constexpr (std::is_member_function_pointer_v<F>) {
      auto* object = detail::PointerTo(owner);
      using Object = std::remove_pointer_t<decltype(object)>;
      callable_ = detail::MethodCallable<R, Args...>::Make(
          owner, method, const_cast<std::remove_const_t<Object>*>(object),
          &detail::CallMethod<Object, F, R, Args...>);
    } else {
      callable_ = detail::Adopt<detail::Callable>(
          new detail::CallableOf<F, R, Args...>(owner, method, std::move(callable)));
    }
  }
  /// A function, or a lambda that captures nothing.
  template <class F>
    requires(!std::is_same_v<F, Func> && detail::CallableWith<F, Args...>)
  Func(F callable) : Func(kNoOwner, std::move(callable)) {
    detail::RequireSelfContained<F>();
  }

  explicit operator bool() const { return callable_ && !callable_->owner.IsDestroyed(); }
  bool operator==(std::nullptr_t) const { return !*this; }
  /// Never given a callback; one whose owner is destroyed is not empty.
  bool IsEmpty() const { return !callable_; }

  /// An empty one throws `NullReferenceError`.
  R operator()(Args... args) const {
    if (callable_->owner.IsDestroyed()) {
      if constexpr (std::is_void_v<R>) return;
      detail::ThrowDestroyedObject();
    }
    return CallEvenIfDestroyed(std::forward<Args>(args)...);
  }

  void InvokeIfSet(Args... args) const {
    if (*this) CallEvenIfDestroyed(std::forward<Args>(args)...);
  }

  /// For a wait that has kept `GetOwner()` alive, as promises do.
  R CallEvenIfDestroyed(Args... args) const {
    // The call may replace this very callback, or let go of its owner.
    const Ref<detail::Callable> callable = callable_;
    if (callable->owner.IsFreed()) detail::ThrowDestroyedObject();
    const Ref<RefCounted> owner = callable->owner.KeepAlive();
    return static_cast<detail::CallableAs<R, Args...>&>(*callable).Call(
        std::forward<Args>(args)...);
  }

  Owner GetOwner() const { return callable_ ? callable_->owner : Owner(); }

 private:
  template <class...>
  friend class Event;

  Ref<detail::Callable> callable_;
};

/// A stored callback that returns nothing. If its method is a `Task` coroutine, errors are logged.
template <class... Args>
using Action = Func<void(Args...)>;

}  // namespace tresk
