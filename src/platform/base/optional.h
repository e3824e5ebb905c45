#pragma once

#include <optional>
#include <type_traits>
#include <utility>

#include "platform/base/errors.h"

namespace tresk {

template <class T>
class Optional;

namespace detail {
template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<Optional<T>> = true;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;
template <>
inline constexpr bool kIsOptional<std::nullopt_t> = true;
}  // namespace detail

/// A value that may be absent. Unlike `std::optional`, every way of reading an absent one throws
/// `NullReferenceError`. Write an absent one as `{}` or `std::nullopt`.
template <class T>
class Optional {
 public:
  using value_type = T;

  constexpr Optional() = default;
  constexpr Optional(std::nullopt_t) {}
  template <class U = T>
    requires(!detail::kIsOptional<std::remove_cvref_t<U>> && std::is_convertible_v<U, T>)
  constexpr Optional(U&& value) : value_(std::in_place, std::forward<U>(value)) {}
  template <class U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<const U&, T>)
  constexpr Optional(const Optional<U>& other) {
    if (other) value_.emplace(*other);
  }
  template <std::same_as<T> U>
  constexpr Optional(std::optional<U> value) : value_(std::move(value)) {}

  constexpr bool HasValue() const { return value_.has_value(); }
  constexpr explicit operator bool() const { return HasValue(); }

  // Every reading is inlined down to its check, so that the absent value's error names the line
  // that read it (an operator cannot take a defaulted `std::source_location`).
  [[gnu::always_inline]] constexpr T& Value() & { return Check(), *value_; }
  [[gnu::always_inline]] constexpr const T& Value() const& { return Check(), *value_; }
  // By value, so that `for (auto& x : *Find())` does not outlive its list.
  [[gnu::always_inline]] constexpr T Value() && { return Check(), std::move(*value_); }
  [[gnu::always_inline]] constexpr T& operator*() & { return Value(); }
  [[gnu::always_inline]] constexpr const T& operator*() const& { return Value(); }
  [[gnu::always_inline]] constexpr T operator*() && { return std::move(*this).Value(); }
  [[gnu::always_inline]] constexpr T* operator->() { return &Value(); }
  [[gnu::always_inline]] constexpr const T* operator->() const { return &Value(); }

  constexpr T ValueOr(T fallback) const { return value_ ? *value_ : std::move(fallback); }
  constexpr T ValueOrDefault() const { return value_ ? *value_ : T(); }

  template <class... Args>
  constexpr T& Emplace(Args&&... args) {
    return value_.emplace(std::forward<Args>(args)...);
  }
  constexpr void Reset() { value_.reset(); }

  constexpr bool operator==(std::nullopt_t) const { return !value_; }
  template <class U>
  constexpr bool operator==(const Optional<U>& other) const {
    return value_ && other ? *value_ == *other : HasValue() == other.HasValue();
  }
  template <class U>
    requires(!detail::kIsOptional<U>)
  constexpr bool operator==(const U& other) const {
    return value_ && *value_ == other;
  }

 private:
  [[gnu::always_inline]] constexpr void Check() const {
    if (!value_) detail::ThrowAbsentValue();
  }

  std::optional<T> value_;
};

template <class T>
Optional(T) -> Optional<T>;

}  // namespace tresk
