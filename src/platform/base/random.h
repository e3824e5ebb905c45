#pragma once

#include <cstdint>
#include <limits>

namespace tresk {

/// A small, fast generator that gives the same numbers for the same seed on every machine. It is
/// not for secrets. It also serves as a standard random bit generator.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  static Random FromSystem();

  /// The game's own source, which a test seeds. Inside a background job it is that job's source;
  /// other threads must not use it.
  static Random& Shared();
  /// The source of the deals of matches against bots, seeded from the game's seed alone: no other
  /// draw moves it, so a seed deals the same matches whatever else the game draws.
  static Random& OfDeals();

  /// A generator with a seed drawn from this one.
  Random Fork() { return Random(NextBits()); }

  /// SplitMix64.
  std::uint64_t NextBits() {
    std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    return bits ^ (bits >> 31);
  }

  /// In [min, max), or `min` when the two are equal. A `max` below `min` throws.
  int Next(int min, int max) {
    if (max < min) ThrowEmptyRange();
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    const auto offset = static_cast<std::int64_t>((__uint128_t{NextBits()} * span) >> 64);
    return static_cast<int>(min + offset);
  }
  int Next(int max = std::numeric_limits<int>::max()) { return Next(0, max); }

  /// In [0, 1).
  double NextDouble() { return static_cast<double>(NextBits() >> 11) * 0x1p-53; }
  float NextFloat() { return static_cast<float>(NextBits() >> 40) * 0x1p-24f; }
  /// Between the two bounds, in either order.
  float NextFloat(float from, float to) { return from + (to - from) * NextFloat(); }
  bool Chance(double probability) { return NextDouble() < probability; }

  /// One element of a `List`; an empty one throws.
  template <class Items>
  typename Items::value_type Pick(const Items& items) {
    return items[Next(items.Count())];
  }

  using result_type = std::uint64_t;
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
  result_type operator()() { return NextBits(); }

 private:
  [[noreturn]] static void ThrowEmptyRange();

  std::uint64_t state_;
};

/// While it lives, `Random::Shared()` gives `source` on this thread, so that what is made meanwhile
/// draws from it alone. Scopes nest.
class RandomScope {
 public:
  explicit RandomScope(Random& source);
  ~RandomScope();
  RandomScope(const RandomScope&) = delete;
  RandomScope& operator=(const RandomScope&) = delete;

 private:
  Random* previous_;
};

namespace detail {

/// Makes `source` what `Random::Shared()` gives on this thread; null gives the game's own again.
void SetRandomOfThisThread(Random* source);

}  // namespace detail
}  // namespace tresk
