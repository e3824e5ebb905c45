/*
 * Does exact decimal arithmetic on a 128-bit count of billionths. Results of arithmetic and
 * parsing pass through FromUnits, which checks the range, and whatever needs finer places is first
 * rounded by DivideHalfToEven. Text is the bridge to and from floating point.
 */
#include "platform/base/decimal.h"

#include <algorithm>
#include <limits>

#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/number_format.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace tresk {
namespace {

__extension__ using Wide = __int128;

constexpr int kMaxDigits = 36;  // what is sure to fit a Wide

[[noreturn]] void ThrowOverflow() { throw OverflowError("The decimal number is out of range."); }

Wide Magnitude(Wide value) { return value < 0 ? -value : value; }

Wide PowerOfTen(int exponent) {
  Wide power = 1;
  while (exponent-- > 0) power *= 10;
  return power;
}

// The division cuts towards zero, and twice the remainder against the divisor tells whether to
// step away from it. 25 / 10 is a tie and stays at the even 2, while 35 / 10 goes to 4. The
// direction comes from the operands' signs, since a quotient of 0 has none: -7 / 10 gives -1.
Wide DivideHalfToEven(Wide dividend, Wide divisor) {
  const Wide quotient = dividend / divisor;
  const Wide excess = 2 * Magnitude(dividend % divisor) - Magnitude(divisor);
  if (excess < 0 || (excess == 0 && quotient % 2 == 0)) return quotient;
  return quotient + ((dividend < 0) == (divisor < 0) ? 1 : -1);
}

}  // namespace

Decimal Decimal::FromUnits(Units units) {
  if (Magnitude(units) > MaxValue().units_) ThrowOverflow();
  Decimal number;
  number.units_ = units;
  return number;
}

Decimal Decimal::FromDouble(double value) {
  if (const auto number = TryParse(ToText(value, "F15"))) return *number;
  ThrowOverflow();
}

Decimal Decimal::MaxValue() { return std::numeric_limits<std::int64_t>::max(); }

Optional<Decimal> Decimal::TryParse(std::string_view text, const Culture& culture) {
  std::string digits = Replace(Trim(text), culture.decimalSeparator, ".");
  const bool isNegative = digits.starts_with('-');
  if (isNegative || digits.starts_with('+')) digits.erase(0, 1);
  const auto point = std::min(digits.find('.'), digits.size());
  // Without a point this erases nothing; a second point stays in and fails the digit check below.
  digits.erase(point, 1);
  if (digits.empty() || digits.find_first_not_of("0123456789") != digits.npos) return {};
  // Leaves room for nine places, so more than 27 characters before the point are refused, leading
  // zeros included.
  if (point + kPlaces > kMaxDigits) return {};
  digits.resize(kMaxDigits, '0');
  Wide all = 0;
  for (const char digit : digits) all = all * 10 + (digit - '0');
  // "4.99" has become 499 followed by 33 zeros with point at 1; dividing by 10^26 leaves
  // 4'990'000'000 units.
  const Wide units =
      DivideHalfToEven(all, PowerOfTen(kMaxDigits - kPlaces - static_cast<int>(point)));
  if (units > MaxValue().units_) return {};
  return FromUnits(isNegative ? -units : units);
}

Decimal Decimal::Parse(std::string_view text, const Culture& culture) {
  if (const auto number = TryParse(text, culture)) return *number;
  throw FormatError(Format("'{0}' is not a decimal number.", text));
}

Decimal Decimal::Round(int decimals) const {
  if (decimals < 0) throw ArgumentOutOfRangeError("decimals");
  // For two decimals the step is 10^7 units, so 2.665 becomes 266.5 steps and then 2.66. From nine
  // decimals on the step is 1 and nothing changes.
  const Wide step = PowerOfTen(kPlaces - decimals);
  return FromUnits(DivideHalfToEven(units_, step) * step);
}

std::int64_t Decimal::ToInt64() const { return static_cast<std::int64_t>(units_ / kOne); }

double Decimal::ToDouble() const { return ParseDouble(ToString()); }

std::string Decimal::ToString(std::string_view format, const Culture& culture) const {
  const Wide magnitude = Magnitude(units_);
  // The sign is written apart because the whole part of -0.5 is 0 and would lose it.
  const std::string plain =
      Format("{0}{1}.{2:D9}", units_ < 0 ? "-" : "", static_cast<std::uint64_t>(magnitude / kOne),
             static_cast<std::uint64_t>(magnitude % kOne));
  return detail::FormatDigits(detail::Digits::From(plain), format, culture);
}

Decimal operator*(Decimal a, Decimal b) {
  const Wide limit = Decimal::MaxValue().units_ * Decimal::kOne;
  // Checked by division beforehand, since the product itself could overflow even a Wide.
  if (b.units_ != 0 && Magnitude(a.units_) > limit / Magnitude(b.units_)) ThrowOverflow();
  return Decimal::FromUnits(DivideHalfToEven(a.units_ * b.units_, Decimal::kOne));
}

Decimal operator/(Decimal a, Decimal b) {
  if (b.units_ == 0) throw OverflowError("A decimal number was divided by zero.");
  // Scaling the dividend first keeps nine places: 1 / 3 gives 333'333'333 units.
  return Decimal::FromUnits(DivideHalfToEven(a.units_ * Decimal::kOne, b.units_));
}

}  // namespace tresk
