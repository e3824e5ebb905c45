#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/base/list.h"
#include "platform/base/optional.h"

/// Gives an enumeration its one name table, for formats, JSON and parsing. Write it in the
/// enumeration's namespace (after the class, for a nested one). A trailing underscore is not part
/// of the name, so that `private_` can be called "private".
///
///     enum class PlayMode { SinglePlayer, Multiplayer };
///     TRESK_ENUM_NAMES(PlayMode, SinglePlayer, Multiplayer);
#define TRESK_ENUM_NAMES(Enum, ...)                                                             \
  [[maybe_unused]] inline ::tresk::EnumTable EnumNames(Enum) {                                  \
    using enum Enum;                                                                            \
    static constexpr auto kEntries = ::tresk::detail::EnumEntries({__VA_ARGS__}, #__VA_ARGS__); \
    return {#Enum, kEntries};                                                                   \
  }                                                                                             \
  static_assert(std::is_enum_v<Enum>)

namespace tresk {

enum class LetterCase { Exact, Ignore };

struct EnumEntry {
  constexpr EnumEntry() = default;
  constexpr EnumEntry(auto value, std::string_view name)
      : value(static_cast<std::int64_t>(value)), name(name) {}

  std::int64_t value = 0;
  std::string_view name;
};

/// The names of one enumeration. Where they are not identifiers, write `EnumNames` by hand and
/// return a table over a constant array of entries.
struct EnumTable {
  std::string NameOf(std::int64_t value) const;
  bool Contains(std::int64_t value) const;
  Optional<std::int64_t> FindName(std::string_view name, LetterCase letterCase) const;
  Optional<std::int64_t> TryParse(std::string_view text, LetterCase letterCase) const;
  std::int64_t Parse(std::string_view text, LetterCase letterCase) const;

  std::string_view typeName;
  std::span<const EnumEntry> entries;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { EnumNames(value); };

/// The member's name, or its number when it has none.
template <NamedEnum E>
std::string EnumName(E value) {
  return EnumNames(value).NameOf(static_cast<std::int64_t>(value));
}

template <NamedEnum E>
bool IsDefined(E value) {
  return EnumNames(value).Contains(static_cast<std::int64_t>(value));
}

/// Reads a member's name or any number.
template <NamedEnum E>
Optional<E> TryParseEnum(std::string_view text, LetterCase letterCase = LetterCase::Exact) {
  const auto value = EnumNames(E{}).TryParse(text, letterCase);
  if (!value) return {};
  return static_cast<E>(*value);
}

/// Like `TryParseEnum`, but throws ArgumentError.
template <NamedEnum E>
E ParseEnum(std::string_view text, LetterCase letterCase = LetterCase::Exact) {
  return static_cast<E>(EnumNames(E{}).Parse(text, letterCase));
}

/// All members, in the table's order.
template <NamedEnum E>
List<E> EnumValues() {
  List<E> values;
  for (const auto& entry : EnumNames(E{}).entries) values.Add(static_cast<E>(entry.value));
  return values;
}

namespace detail {

template <class E, std::size_t N>
consteval std::array<EnumEntry, N> EnumEntries(const E (&values)[N], const char* names) {
  std::array<EnumEntry, N> entries;
  for (std::size_t i = 0; i < N; ++i) {
    while (*names == ',' || *names == ' ') ++names;
    const char* const first = names;
    while (*names != '\0' && *names != ',' && *names != ' ') ++names;
    entries[i] = {values[i], {first, names[-1] == '_' ? names - 1 : names}};
  }
  return entries;
}

}  // namespace detail
}  // namespace tresk
