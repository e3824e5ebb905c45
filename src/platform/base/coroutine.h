#pragma once

#include <coroutine>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <type_traits>

#include "platform/base/async/wait.h"

// What every coroutine type of Tresk shares. To add one, derive its promise type from
// `CoroutineFrame`, inheriting the constructors, and name it in `std::coroutine_traits`:
//
//   template <class... Params>
//   struct std::coroutine_traits<Routine, Params...>
//       : tresk::detail::CheckedCoroutine<RoutineFrame, Params...> {};
namespace tresk::detail {

template <class T>
inline constexpr bool kBorrows = std::is_reference_v<T> || std::is_pointer_v<T>;
template <class C, class Traits>
inline constexpr bool kBorrows<std::basic_string_view<C, Traits>> = true;
template <class T, std::size_t N>
inline constexpr bool kBorrows<std::span<T, N>> = true;
template <class T>
inline constexpr bool kBorrows<std::initializer_list<T>> = true;
template <class T>
inline constexpr bool kBorrows<std::reference_wrapper<T>> = true;

/// A `RefCounted`, or an interface of one.
template <class T>
concept CanOwn = std::is_base_of_v<RefCounted, T> || std::is_abstract_v<T>;

// A lambda's type is not complete while its body is compiled. This is a function because those are
// instantiated later, when it is.
template <class Object>
void CheckCoroutineObject() {
  static_assert(CanOwn<Object> || std::is_empty_v<Object>,
                "A coroutine cannot keep this object alive: it must be a method of a RefCounted "
                "class, not a lambda that captures, and take its parameters by value");
}

template <void (*)()>
inline constexpr bool kInstantiated = true;

template <class Frame, class... Params>
struct CheckedParameters {
  static_assert(!(kBorrows<std::remove_const_t<Params>> || ...),
                "A coroutine outlives its call, so it cannot borrow: take a value, a Ref or a "
                "Handle instead of a reference, a pointer or a view");
  using promise_type = Frame;
};

template <class Frame, class... Params>
struct CheckedCoroutine : CheckedParameters<Frame, Params...> {};

// The object of a method or of a lambda comes first, as a reference.
template <class Frame, class Object, class... Params>
  requires std::is_class_v<Object>
struct CheckedCoroutine<Frame, Object&, Params...> : CheckedParameters<Frame, Params...> {
  static_assert(kInstantiated<&CheckCoroutineObject<std::remove_const_t<Object>>>);
};

/// The base of a coroutine's promise type. A method's coroutine keeps its object alive, and any
/// coroutine with this base can `co_await` a `Task` or a `Promise`.
class CoroutineFrame : public Wait {
 public:
  CoroutineFrame() : Wait(kNoOwner) {}
  template <class First, class... Rest>
  explicit CoroutineFrame(First& first, Rest&...) : Wait(OwnerFrom(first)) {}

  void Await(std::coroutine_handle<> coroutine, const Completion& awaited) {
    coroutine_ = coroutine;
    SuspendOn(awaited);
  }

  // These note the size of the frame, for `Memory`.
  static void* operator new(std::size_t size);
  static void operator delete(void* frame);

 protected:
  void Resume() override;
  void Drop() override;

 private:
  template <class T>
  static Owner OwnerFrom([[maybe_unused]] T& first) {
    if constexpr (CanOwn<T>) return &first;
    return kNoOwner;
  }

  std::span<const std::byte> Memory() const override;

  std::coroutine_handle<> coroutine_;
};

}  // namespace tresk::detail
