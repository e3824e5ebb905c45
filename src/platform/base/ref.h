#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/base/errors.h"

namespace tresk {

class Owner;
class RefCounted;
template <class T>
class Ref;
template <class T>
class Handle;

namespace detail {

/// The counts of one `RefCounted`. It outlives the object for as long as a handle asks about it.
struct Life {
  void Retain() { refs.fetch_add(1, std::memory_order_relaxed); }
  void Release() {
    if (refs.fetch_sub(1, std::memory_order_acq_rel) == 1) Expire();
  }
  void Watch() { watchers.fetch_add(1, std::memory_order_relaxed); }
  void Unwatch();
  void Expire();

  RefCounted* object = nullptr;  // null once its memory is gone
  std::atomic<int> refs = 1;
  std::atomic<int> watchers = 1;  // the handles, plus one for all the refs together
  unsigned size = 0;              // of the whole object, when `MakeRef` made it
  bool destroyed = false;
};

template <class T>
Life* LifeOf(T* object);

template <class From, class To>
concept PointsTo = std::is_convertible_v<From*, To*>;

}  // namespace detail

/// The base of every object that a `Ref` or a `Handle` points to; make one with `MakeRef`. The
/// count starts at one, so a constructor may hand out `this`. Interfaces do not derive from it:
/// they are plain classes with a virtual destructor, and only the implementing class does.
class RefCounted {
 public:
  virtual ~RefCounted();

  /// Ends the object's life for its handles and subscriptions, although a `Ref` (a waiting
  /// coroutine's, say) may keep its memory for longer.
  void MarkDestroyed() { life_->destroyed = true; }
  bool IsDestroyed() const { return life_->destroyed; }

 protected:
  RefCounted();
  // A copy is a new object, with a life of its own.
  RefCounted(const RefCounted&) : RefCounted() {}
  RefCounted& operator=(const RefCounted&) { return *this; }

 private:
  template <class T>
  friend detail::Life* detail::LifeOf(T* object);

  detail::Life* life_;
};

namespace detail {

[[noreturn]] void ThrowNotRefCounted();

template <class T>
Life* LifeOf(T* object) {
  if (!object) return nullptr;
  static_assert(sizeof(T) > 0, "Include the header of the type to make a Ref or Handle from it");
  if constexpr (std::is_base_of_v<RefCounted, T>) {
    return static_cast<const RefCounted*>(object)->life_;
  } else {
    static_assert(std::is_polymorphic_v<T>, "The type must be RefCounted, or an interface");
    const auto* counted = dynamic_cast<const RefCounted*>(object);
    if (!counted) ThrowNotRefCounted();
    return counted->life_;
  }
}

}  // namespace detail

/// Shares ownership of a `RefCounted`, seen as its class or as one of its interfaces. Using an
/// empty one throws `NullReferenceError`. `T` may be only forward-declared wherever it is just
/// stored, copied or tested.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <detail::PointsTo<T> U>
  Ref(U* object) : Ref(object, detail::LifeOf(object)) {}
  Ref(const Ref& other) : Ref(other.object_, other.life_) {}
  Ref(Ref&& other) noexcept
      : object_(std::exchange(other.object_, nullptr)),
        life_(std::exchange(other.life_, nullptr)) {}
  template <detail::PointsTo<T> U>
  Ref(const Ref<U>& other) : Ref(other.object_, other.life_) {}
  /// Empty when the handle's object is destroyed.
  template <detail::PointsTo<T> U>
  Ref(const Handle<U>& handle) : Ref(handle.Get(), handle.life_) {}
  ~Ref() {
    if (life_) life_->Release();
  }

  Ref& operator=(Ref other) noexcept {
    std::swap(object_, other.object_);
    std::swap(life_, other.life_);
    return *this;
  }
  void Reset() { *this = nullptr; }

  explicit operator bool() const { return object_ != nullptr; }
  T* Get() const { return object_; }
  // Inlined down to the check, so that an empty one's error names the line that used it.
  [[gnu::always_inline]] T& operator*() const { return *operator->(); }
  [[gnu::always_inline]] T* operator->() const {
    if (!object_) detail::ThrowNullReference();
    return object_;
  }

  /// The same object as a `U`; empty if it is none.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(object_), life_);
  }
  /// Like `As`, but an object of another type throws `InvalidCastError`.
  template <class U>
  Ref<U> Cast() const {
    if (object_ && !Is<U>()) detail::ThrowInvalidCast();
    return As<U>();
  }
  template <class U>
  bool Is() const {
    return dynamic_cast<U*>(object_) != nullptr;
  }

  /// The same for every `Ref` and `Handle` to one object, whatever their types.
  const void* Identity() const { return life_; }

  bool operator==(std::nullptr_t) const { return !object_; }
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return Identity() == other.Identity();
  }
  template <class U>
  bool operator==(const U* other) const {
    return Identity() == detail::LifeOf(other);
  }

 private:
  template <class>
  friend class Ref;
  template <class>
  friend class Handle;
  friend class Owner;
  template <class U, class... Args>
  friend Ref<U> MakeRef(Args&&... args);

  Ref(T* object, detail::Life* life) : object_(object), life_(object ? life : nullptr) {
    if (life_) life_->Retain();
  }

  T* object_ = nullptr;
  detail::Life* life_ = nullptr;
};

template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
  static_assert(std::is_base_of_v<RefCounted, T>, "MakeRef makes classes derived from RefCounted");
  Ref<T> made;
  made.object_ = new T(std::forward<Args>(args)...);
  made.life_ = detail::LifeOf(made.object_);
  made.life_->size = sizeof(T);
  return made;
}

namespace detail {

/// `MakeRef` for the type-erasing templates, which would otherwise instantiate a `Ref` per lambda.
template <class Base>
Ref<Base> Adopt(std::type_identity_t<Base>* made) {
  Ref<Base> ref(made);
  LifeOf(made)->Release();
  return ref;
}

}  // namespace detail

/// Points to a `RefCounted` without owning it, and tests false once the object is destroyed. Using
/// it then throws `DestroyedObjectError`, and using an empty one `NullReferenceError`. `T` may be
/// an interface, and only forward-declared wherever it is just stored, copied or tested.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  template <detail::PointsTo<T> U>
  Handle(U* object) : Handle(object, detail::LifeOf(object)) {}
  template <detail::PointsTo<T> U>
  Handle(U& object) : Handle(&object) {}
  template <detail::PointsTo<T> U>
  Handle(const Ref<U>& ref) : Handle(ref.object_, ref.life_) {}
  Handle(const Handle& other) : object_(other.object_), life_(other.life_) {
    if (life_) life_->Watch();
  }
  Handle(Handle&& other) noexcept
      : object_(std::exchange(other.object_, nullptr)),
        life_(std::exchange(other.life_, nullptr)) {}
  template <detail::PointsTo<T> U>
  Handle(const Handle<U>& other) : Handle(other.Get(), other.life_) {}
  ~Handle() {
    if (life_) life_->Unwatch();
  }

  Handle& operator=(Handle other) noexcept {
    std::swap(object_, other.object_);
    std::swap(life_, other.life_);
    return *this;
  }
  void Reset() { *this = nullptr; }

  explicit operator bool() const { return life_ && !life_->destroyed; }
  /// Null when empty or destroyed.
  T* Get() const { return *this ? object_ : nullptr; }
  [[gnu::always_inline]] T& operator*() const { return *operator->(); }
  [[gnu::always_inline]] T* operator->() const {
    if (!life_) detail::ThrowNullReference();
    if (life_->destroyed) detail::ThrowDestroyedObject();
    return object_;
  }

  /// Keeps the object's memory for as long as the result lives; empty when it is destroyed.
  Ref<T> Lock() const { return Ref<T>(Get(), life_); }

  /// It did point to an object, which is now destroyed.
  bool IsExpired() const { return life_ && life_->destroyed; }

  /// The same object as a `U`; empty if it is none.
  template <class U>
  Handle<U> As() const {
    U* object = dynamic_cast<U*>(Get());
    return Handle<U>(object, object ? life_ : nullptr);
  }
  /// Like `As`, but an object of another type throws `InvalidCastError`.
  template <class U>
  Handle<U> Cast() const {
    if (*this && !Is<U>()) detail::ThrowInvalidCast();
    return As<U>();
  }
  template <class U>
  bool Is() const {
    return dynamic_cast<U*>(Get()) != nullptr;
  }

  /// The same for every `Ref` and `Handle` to one object, and unchanged by its destruction.
  const void* Identity() const { return life_; }

  /// True for a destroyed object too.
  bool operator==(std::nullptr_t) const { return !*this; }
  template <class U>
  bool operator==(const Handle<U>& other) const {
    return Identity() == other.Identity();
  }
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return Identity() == other.Identity();
  }
  template <class U>
  bool operator==(const U* other) const {
    return Identity() == detail::LifeOf(other);
  }

 private:
  template <class>
  friend class Ref;
  template <class>
  friend class Handle;
  friend class Owner;

  Handle(T* object, detail::Life* life) : object_(object), life_(life) {
    if (life_) life_->Watch();
  }

  T* object_ = nullptr;
  detail::Life* life_ = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;
template <class T>
Handle(T*) -> Handle<T>;
template <class T>
Handle(Ref<T>) -> Handle<T>;

}  // namespace tresk

template <class T>
struct std::hash<tresk::Ref<T>> {
  size_t operator()(const tresk::Ref<T>& ref) const { return hash<const void*>()(ref.Identity()); }
};

template <class T>
struct std::hash<tresk::Handle<T>> {
  size_t operator()(const tresk::Handle<T>& handle) const {
    return hash<const void*>()(handle.Identity());
  }
};
