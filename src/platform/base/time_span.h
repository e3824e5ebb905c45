/*
 * Holds a length of time as one signed 64-bit count of ticks, from which the parts and totals are
 * worked out on demand. Fractional input, scaling and division pass through `Scaled`, which rounds
 * and clamps, while addition and subtraction stay in whole ticks and check for overflow.
 * Comparison is by ticks too, so 60 minutes equal one hour.
 */
#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "platform/base/culture.h"
#include "platform/base/optional.h"

namespace tresk {

/// A length of time in ticks of 100 ns. Arithmetic saturates at `MinValue()` and `MaxValue()`.
class TimeSpan {
 public:
  static constexpr std::int64_t kTicksPerMillisecond = 10'000;
  static constexpr std::int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
  static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

  constexpr TimeSpan() = default;
  constexpr TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
  // The parts need not stay within their usual ranges, since they are simply summed: 0 hours and
  // 90 minutes make 1:30. The 64-bit constants widen each product, as one hour is already
  // 36,000,000,000 ticks, too many for a 32-bit int.
  constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
      : ticks_(days * kTicksPerDay + hours * kTicksPerHour + minutes * kTicksPerMinute +
               seconds * kTicksPerSecond + milliseconds * kTicksPerMillisecond) {}

  static constexpr TimeSpan FromTicks(std::int64_t ticks) {
    TimeSpan span;
    span.ticks_ = ticks;
    return span;
  }
  static constexpr TimeSpan FromMilliseconds(double n) { return Scaled(n, kTicksPerMillisecond); }
  static constexpr TimeSpan FromSeconds(double n) { return Scaled(n, kTicksPerSecond); }
  static constexpr TimeSpan FromMinutes(double n) { return Scaled(n, kTicksPerMinute); }
  static constexpr TimeSpan FromHours(double n) { return Scaled(n, kTicksPerHour); }
  static constexpr TimeSpan FromDays(double n) { return Scaled(n, kTicksPerDay); }
  static constexpr TimeSpan Zero() { return {}; }
  static constexpr TimeSpan MinValue() { return FromTicks(Limits::min()); }
  static constexpr TimeSpan MaxValue() { return FromTicks(Limits::max()); }

  /// Reads "[-]d" or "[-][d.]hh:mm[:ss[.fffffff]]". `Parse` throws FormatError.
  static Optional<TimeSpan> TryParse(std::string_view text);
  static TimeSpan Parse(std::string_view text);

  constexpr std::int64_t Ticks() const { return ticks_; }
  // Division truncates toward zero, so the parts of a negative span are all negative or zero: -36
  // hours have -1 day and -12 hours.
  constexpr int Days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
  constexpr int Hours() const { return Part(kTicksPerHour, 24); }
  constexpr int Minutes() const { return Part(kTicksPerMinute, 60); }
  constexpr int Seconds() const { return Part(kTicksPerSecond, 60); }
  constexpr int Milliseconds() const { return Part(kTicksPerMillisecond, 1000); }
  constexpr double TotalDays() const { return Total(kTicksPerDay); }
  constexpr double TotalHours() const { return Total(kTicksPerHour); }
  constexpr double TotalMinutes() const { return Total(kTicksPerMinute); }
  constexpr double TotalSeconds() const { return Total(kTicksPerSecond); }
  constexpr double TotalMilliseconds() const { return Total(kTicksPerMillisecond); }
  /// The span without its sign.
  constexpr TimeSpan Duration() const { return ticks_ < 0 ? -*this : *this; }

  /// "[-][d.]hh:mm:ss[.fffffff]", or a pattern of d, h, m, s, f and F such as "hh\\:mm".
  std::string ToString(std::string_view format = {}, const Culture& = Culture::Invariant()) const;

  // Subtracting from zero, rather than negating the ticks, lets `MinValue()` saturate to
  // `MaxValue()`; its exact opposite does not fit in 64 bits. `Duration` relies on this.
  constexpr TimeSpan operator-() const { return Zero() - *this; }
  constexpr TimeSpan operator+(TimeSpan other) const {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(ticks_, other.ticks_, &sum)) return FromTicks(sum);
    // A sum overflows only when both operands have the same sign, so the left one tells in which
    // direction.
    return ticks_ < 0 ? MinValue() : MaxValue();
  }
  constexpr TimeSpan operator-(TimeSpan other) const {
    std::int64_t difference = 0;
    if (!__builtin_sub_overflow(ticks_, other.ticks_, &difference)) return FromTicks(difference);
    // A difference overflows only when the operands lie on opposite sides, with zero counted as
    // positive, so again the left sign decides.
    return ticks_ < 0 ? MinValue() : MaxValue();
  }
  constexpr TimeSpan operator*(double factor) const { return Scaled(factor, ticks_); }
  // The ticks go through a double, which is exact up to 2^53 of them. Dividing by zero throws
  // nothing: a non-zero span becomes infinite and saturates, and a zero span becomes NaN and then
  // `Zero()`.
  constexpr TimeSpan operator/(double divisor) const { return Scaled(Total(1) / divisor, 1); }
  constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  using Limits = std::numeric_limits<std::int64_t>;

  static constexpr TimeSpan Scaled(double count, std::int64_t unit) {
    const long double ticks = static_cast<long double>(count) * unit;
    // Only NaN differs from itself. It has to be caught before the range checks, which it would
    // pass, and before the cast, which is undefined for it.
    if (ticks != ticks) return Zero();
    // Both limits are tested before the cast, because converting an out-of-range value to an
    // integer is undefined.
    if (ticks >= Limits::max()) return MaxValue();
    if (ticks <= Limits::min()) return MinValue();
    // The cast truncates, so adding half a tick away from zero rounds to the nearest: 5 ticks / 2
    // is 2.5 and gives 3, and -5 / 2 gives -3.
    return FromTicks(static_cast<std::int64_t>(ticks < 0 ? ticks - 0.5L : ticks + 0.5L));
  }
  constexpr int Part(std::int64_t unit, int limit) const {
    // Whole units first, then what the next larger unit leaves over: 5400 seconds are 90 minutes,
    // and 90 % 60 gives 30.
    return static_cast<int>(ticks_ / unit % limit);
  }
  constexpr double Total(std::int64_t unit) const {
    return static_cast<double>(ticks_) / static_cast<double>(unit);
  }

  std::int64_t ticks_ = 0;
};

}  // namespace tresk
