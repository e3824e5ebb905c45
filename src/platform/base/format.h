#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/base/culture.h"
#include "platform/base/enum_names.h"

namespace tresk {

/// One argument of a composite format, borrowed for the length of the call. It can be a number, a
/// bool ("True", "False"), text, an enumeration, an error, anything with `ToString(pattern,
/// culture)` or `ToString()`, or an Optional, Ref or pointer to one of these (empty text when
/// absent).
class FormatArg {
 public:
  template <class T>
  FormatArg(const T& value) : value_(&value), write_(&WriteErased<T>) {}

  std::string Write(std::string_view pattern, const Culture& culture) const {
    return write_(value_, pattern, culture);
  }

 private:
  template <class T>
  static std::string WriteErased(const void* value, std::string_view pattern,
                                 const Culture& culture);

  const void* value_;
  std::string (*write_)(const void*, std::string_view, const Culture&);
};

/// `Format` for arguments that are only known at run time.
std::string FormatList(const Culture& culture, std::string_view format,
                       std::span<const FormatArg> args);

/// Fills a composite format: "{0}", "{1,-8}", "{0:n0}", "{0:D2}", "{0:0.##}", "{0:dd/MM}"; "{{" and
/// "}}" are braces. Throws FormatError for a malformed format or a missing argument.
template <class... Args>
std::string Format(const Culture& culture, std::string_view format, const Args&... args) {
  const std::initializer_list<FormatArg> list = {FormatArg(args)...};
  return FormatList(culture, format, {list.begin(), list.size()});
}

/// `Format` in the invariant culture.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  return Format(Culture::Invariant(), format, args...);
}

/// One value as text: `ToText(3.5)`, `ToText(coins, "n0", Culture::Current())`.
/// Numbers take D, X, N, F, P, E, G and R with a precision, or a pattern such as "#,##0.0#".
template <class T>
std::string ToText(const T& value, std::string_view pattern = {},
                   const Culture& culture = Culture::Invariant()) {
  return FormatArg(value).Write(pattern, culture);
}

/// The items as text, with `separator` between them.
template <class Range>
std::string Join(std::string_view separator, const Range& items) {
  std::string joined;
  std::string_view before;
  for (const auto& item : items) {
    joined.append(before).append(ToText(item));
    before = separator;
  }
  return joined;
}

namespace detail {

std::string FormatSigned(std::int64_t value, int bytes, std::string_view pattern, const Culture&);
std::string FormatUnsigned(std::uint64_t value, std::string_view pattern, const Culture&);
std::string FormatFloat(float value, std::string_view pattern, const Culture&);
std::string FormatFloat(double value, std::string_view pattern, const Culture&);

}  // namespace detail

template <class T>
std::string FormatArg::WriteErased(const void* erased, std::string_view pattern,
                                   const Culture& culture) {
  const T& value = *static_cast<const T*>(erased);
  if constexpr (std::same_as<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::same_as<T, char>) {
    return std::string(1, value);
  } else if constexpr (std::signed_integral<T>) {
    return detail::FormatSigned(value, sizeof(T), pattern, culture);
  } else if constexpr (std::unsigned_integral<T>) {
    return detail::FormatUnsigned(value, pattern, culture);
  } else if constexpr (std::floating_point<T>) {
    return detail::FormatFloat(value, pattern, culture);
  } else if constexpr (std::is_enum_v<T>) {
    if constexpr (NamedEnum<T>) {
      if (pattern.empty()) return EnumName(value);
    }
    return detail::FormatSigned(static_cast<std::int64_t>(value), sizeof(T), pattern, culture);
  } else if constexpr (std::is_null_pointer_v<T>) {
    return {};
  } else if constexpr (std::same_as<T, const char*> || std::same_as<T, char*>) {
    return value ? value : "";
  } else if constexpr (std::convertible_to<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (requires { value.ToString(pattern, culture); }) {
    return value.ToString(pattern, culture);
  } else if constexpr (requires { value.ToString(); }) {
    return std::string(value.ToString());
  } else if constexpr (std::derived_from<T, std::exception>) {
    return value.what();
  } else if constexpr (requires { !value, *value; }) {
    return !value ? std::string() : FormatArg(*value).Write(pattern, culture);
  } else {
    static_assert(sizeof(T) == 0, "Give this type a ToString() to use it in a format");
  }
}

}  // namespace tresk
