#pragma once

namespace tresk {

/// A value that says nothing, for generic code that must have one. `Promise<>` itself needs none.
struct Unit {
  static const Unit Value;

  bool operator==(const Unit&) const = default;
};

inline constexpr Unit Unit::Value{};

}  // namespace tresk
