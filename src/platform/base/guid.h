#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/culture.h"
#include "platform/base/optional.h"

namespace tresk {

/// A 128-bit identifier; all zeros by default.
class Guid {
 public:
  constexpr Guid() = default;

  /// A random one, from the platform's random source. It names things; it is not a secret.
  static Guid NewGuid();
  /// The version 4 identifier made of these random bits, for callers with a source of their own.
  static Guid FromRandomBits(std::uint64_t high, std::uint64_t low);
  /// Reads any form that `ToString` writes, in either case. `Parse` throws FormatError.
  static Optional<Guid> TryParse(std::string_view text);
  static Guid Parse(std::string_view text);

  bool IsEmpty() const { return *this == Guid(); }
  /// 36 lower-case characters ("D", the default), without the hyphens ("N") or in braces ("B").
  std::string ToString(std::string_view format = {}, const Culture& = Culture::Invariant()) const;

  auto operator<=>(const Guid&) const = default;

 private:
  std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace tresk
