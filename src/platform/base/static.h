#pragma once

#include <atomic>

namespace tresk {

class Runtime;

namespace detail {

/// The untyped half of `Static`.
class StaticSlot {
 protected:
  using Make = void* (*)(const StaticSlot& slot);
  using Destroy = void (*)(void* value);

  constexpr StaticSlot() = default;

  void* Existing() const { return value_.load(std::memory_order_acquire); }
  void* Create(Make make, Destroy destroy) const;

 private:
  friend class tresk::Runtime;

  /// Destroys the value that was made last; false if there is none.
  static bool DestroyNewest();

  mutable std::atomic<void*> value_ = nullptr;
  mutable Destroy destroy_ = nullptr;
  mutable const StaticSlot* older_ = nullptr;
  mutable bool creating_ = false;
};

}  // namespace detail

/// What Tresk has in place of a mutable static. Declare it at namespace scope or as a static
/// member, `const Static<List<std::string>> seenOffers;`, and use it like a pointer. The value is
/// made on first use, survives scenes and hard resets, and ends with the `Runtime`.
template <class T>
class Static : private detail::StaticSlot {
 public:
  constexpr Static() : make_([](const StaticSlot&) -> void* { return new T(); }) {}
  /// With a first value: `const Static<int> lives([] { return 3; });`.
  constexpr explicit Static(T (*initial)())
      : make_([](const StaticSlot& slot) -> void* {
          return new T(static_cast<const Static&>(slot).initial_());
        }),
        initial_(initial) {}

  T& Get() const& {
    void* value = Existing();
    if (!value) value = Create(make_, [](void* made) { delete static_cast<T*>(made); });
    return *static_cast<T*>(value);
  }
  T& operator*() const& { return Get(); }
  T* operator->() const& { return &Get(); }

  // A temporary would be a new slot each time; see `Singleton`.
  void Get() const&& = delete;
  void operator*() const&& = delete;
  void operator->() const&& = delete;

  /// The value if it has been made, without making it.
  T* Peek() const { return static_cast<T*>(Existing()); }

 private:
  Make make_;
  T (*initial_)() = nullptr;
};

/// The one `T` of the runtime, in a slot of its own.
template <class T>
T& Singleton() {
  static constinit const Static<T> slot;
  return *slot;
}

}  // namespace tresk
