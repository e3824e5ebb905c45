#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/culture.h"
#include "platform/base/optional.h"

namespace tresk {

/// An exact decimal number for prices, with nine places and the range of a 64-bit integer before
/// the point: 4.99 * 100 is 499. Finer results round half to even; larger ones throw OverflowError.
class Decimal {
 public:
  constexpr Decimal() = default;
  constexpr Decimal(std::integral auto whole) : units_(Units{whole} * kOne) {}

  /// The number that the float's shortest text shows.
  static Decimal FromDouble(double value);
  static Decimal MaxValue();
  static Optional<Decimal> TryParse(std::string_view text, const Culture& = Culture::Invariant());
  /// Throws FormatError.
  static Decimal Parse(std::string_view text, const Culture& = Culture::Invariant());

  /// Halves go to the even neighbour.
  Decimal Round(int decimals = 0) const;
  std::int64_t ToInt64() const;  // towards zero
  double ToDouble() const;
  /// Takes the formats of any number; the default shows no trailing zeros.
  std::string ToString(std::string_view format = {}, const Culture& = Culture::Invariant()) const;

  Decimal operator-() const { return FromUnits(-units_); }
  friend Decimal operator+(Decimal a, Decimal b) { return FromUnits(a.units_ + b.units_); }
  friend Decimal operator-(Decimal a, Decimal b) { return FromUnits(a.units_ - b.units_); }
  friend Decimal operator*(Decimal a, Decimal b);
  friend Decimal operator/(Decimal a, Decimal b);
  Decimal& operator+=(Decimal other) { return *this = *this + other; }
  Decimal& operator-=(Decimal other) { return *this = *this - other; }
  friend constexpr auto operator<=>(const Decimal&, const Decimal&) = default;

 private:
  __extension__ using Units = __int128;
  static constexpr int kPlaces = 9;
  static constexpr Units kOne = 1'000'000'000;

  static Decimal FromUnits(Units units);

  Units units_ = 0;
};

}  // namespace tresk
