#pragma once

#include "platform/base/ref.h"

namespace tresk {

/// Stands in for the owner of a callback that needs none, because it captures only values, `Ref`s
/// and `Handle`s: `Then(kNoOwner, [name] {...})`.
inline constexpr struct NoOwner {
} kNoOwner;

/// The object that a stored callback or a wait belongs to. It does not keep that object alive.
/// Made from `this`, a reference, a `Ref` or a `Handle`; an empty one throws `NullReferenceError`.
class Owner {
 public:
  Owner(NoOwner = {}) {}
  template <class T>
  Owner(T* object) : Owner(detail::LifeOf(object)) {}
  Owner(const RefCounted& object) : Owner(&object) {}
  template <class T>
  Owner(const Ref<T>& ref) : Owner(ref.life_) {}
  template <class T>
  Owner(const Handle<T>& handle) : Owner(handle.life_) {}
  Owner(const Owner& other);
  Owner& operator=(Owner other) noexcept;
  ~Owner();

  bool IsNone() const { return !life_; }
  bool IsDestroyed() const { return life_ && life_->destroyed; }
  /// Destroyed, and its memory is gone too.
  bool IsFreed() const { return life_ && !life_->object; }

  /// Keeps the memory for as long as the result lives, even that of a destroyed owner.
  Ref<RefCounted> KeepAlive() const;

  /// Whether the address lies within the object itself.
  bool Contains(const void* address) const;

  /// The error being handled, which was thrown by this owner's code. If the owner is destroyed, or
  /// the code is a wait left over from a run that a hard reset ended, and it merely touched
  /// something that is destroyed, the error is marked as harmless.
  ErrorPtr CaughtError() const;

  bool operator==(const Owner& other) const { return life_ == other.life_; }

 private:
  explicit Owner(detail::Life* life);

  detail::Life* life_ = nullptr;
};

namespace detail {

template <class T>
T* PointerTo(T* object) {
  return object;
}
template <class T>
  requires std::is_polymorphic_v<T>
T* PointerTo(T& object) {
  return &object;
}
template <class T>
T* PointerTo(const Ref<T>& ref) {
  return ref.Get();
}
template <class T>
T* PointerTo(const Handle<T>& handle) {
  return handle.Get();
}

template <class Object, class Method>
struct BoundMethod {
  template <class... Args>
  auto operator()(Args&&... args) const
      -> decltype((std::declval<Object*>()->*std::declval<Method>())(std::forward<Args>(args)...)) {
    if (!object) ThrowDestroyedObject();
    return (object->*method)(std::forward<Args>(args)...);
  }

  Object* object;
  Method method;
};

/// Makes one callable of the two arguments `(owner, lambda)` or `(owner, &Class::Method)`.
template <class O, class F>
auto Bind([[maybe_unused]] O& owner, F callable) {
  if constexpr (std::is_member_function_pointer_v<F>) {
    auto* object = PointerTo(owner);
    return BoundMethod<std::remove_pointer_t<decltype(object)>, F>{object, callable};
  } else {
    return callable;
  }
}

/// A callback may leave out all of the arguments that it is offered.
template <class F, class... Args>
decltype(auto) CallOffering(F& callable, [[maybe_unused]] Args&&... args) {
  if constexpr (requires { callable(std::forward<Args>(args)...); }) {
    return callable(std::forward<Args>(args)...);
  } else {
    static_assert(requires { callable(); }, "The callback must take these arguments, or none");
    return callable();
  }
}

/// A callback can do without an owner if it captures nothing, or already knows its own.
template <class F>
consteval void RequireSelfContained() {
  static_assert(
      std::is_empty_v<F> || std::is_pointer_v<F> || requires { typename F::OwnerBound; },
      "A stored lambda that captures needs its owner first: (this, [this] {...}), or "
      "(kNoOwner, [value] {...}) if it captures only values, Refs and Handles");
}

}  // namespace detail
}  // namespace tresk
